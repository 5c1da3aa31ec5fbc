#!/usr/bin/env bash
# The SCSI pass-through on a real Linux kernel: boots the distribution's
# kernel under qemu (TCG) with generated image files attached read-only as a
# scsi-cd and scsi-hd on one virtio-scsi controller and a disk on a second,
# runs the guest probe (the real bus and provider over SG_IO) once over the
# block nodes and once over the sg nodes, and checks what it saw against the
# image files.
#
#   run-kernel-test.sh PROBE PROVIDER CACHE_FOLDER WORK_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (qemu is not installed).
set -Eeuo pipefail

[ $# -eq 4 ] || { echo "usage: $0 PROBE PROVIDER CACHE_FOLDER WORK_FOLDER" >&2; exit 2; }
probe=$(realpath -m "$1")
provider=$(realpath -m "$2")
cache=$(realpath -m "$3")
work=$(realpath -m "$4")
test_name="kernel test"
# shellcheck source=kernel-common.sh
source "$(dirname "$0")/kernel-common.sh"
trap 'echo "kernel test FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

require_tools
mkdir -p "$cache" "$work"
rm -rf "${work:?}"/*
fetch_kernel

# --- the image files ---------------------------------------------------------

# name  blocks  block-length  seed
images=(
    "cd.iso 300 2048 1"
    "disk.img 2000 512 2"
    "second.img 1000 512 3"
    "far.img 100 512 4"
)
for line in "${images[@]}"; do
    read -r name blocks length seed <<<"$line"
    "$probe" make-image "$work/$name" "$blocks" "$length" "$seed" || fail "cannot make $name"
done
declare -A image_hash
for line in "${images[@]}"; do
    read -r name _ <<<"$line"
    image_hash[$name]=$(sha256sum "$work/$name" | cut -d' ' -f1)
done

# --- the initramfs -------------------------------------------------------------

start_initramfs "$kernel_test_folder/guest-init.sh"
copy_with_libraries "$probe" "$initramfs/probe/guest_scsi_probe"
copy_with_libraries "$provider" "$initramfs/probe/libwnaspi32.so"
add_modules
echo "${#images[@]}" >"$initramfs/modules/expected-block-nodes"
pack_initramfs

# --- the run -----------------------------------------------------------------

boot_guest 512 \
    -device virtio-scsi-pci,id=first \
    -device virtio-scsi-pci,id=second \
    -drive "if=none,id=cd,file=$work/cd.iso,format=raw,readonly=on,media=cdrom" \
    -device scsi-cd,bus=first.0,scsi-id=0,lun=0,drive=cd,vendor=QXTEST,product="SAMPLER CD" \
    -drive "if=none,id=disk,file=$work/disk.img,format=raw,readonly=on" \
    -device scsi-hd,bus=first.0,scsi-id=3,lun=0,drive=disk,vendor=QXTEST,product="SAMPLER DISK" \
    -drive "if=none,id=second,file=$work/second.img,format=raw,readonly=on" \
    -device scsi-hd,bus=second.0,scsi-id=9,lun=0,drive=second,vendor=QXTEST,product="SECOND DISK" \
    -drive "if=none,id=far,file=$work/far.img,format=raw,readonly=on" \
    -device scsi-hd,bus=second.0,scsi-id=20,lun=0,drive=far,vendor=QXTEST,product="TOO FAR"

# --- the checks --------------------------------------------------------------

failures=0
expect() {
    # expect PASS "LINE": the guest printed exactly this line in that pass.
    local pass=$1 line=$2
    if ! sed -n "/^QX PASS $pass\$/,/^QX PASS /p" "$output" | grep -qxF "QX $line"; then
        echo "missing in pass '$pass': $line" >&2
        failures=$((failures + 1))
    fi
}
forbid() {
    local pattern=$1
    if grep -qE "$pattern" "$output"; then
        echo "unexpected: $(grep -E "$pattern" "$output" | head -n 3)" >&2
        failures=$((failures + 1))
    fi
}

forbid '^QX INSMOD-FAILED'
forbid '^QX TIMEOUT'
for pass in block sg; do
    # Hosts ascending become adapters; host 1 has a target of 9, so 16
    # targets; its target 20 cannot be reached by the scan and is not offered.
    expect $pass "ADAPTERS 2"
    expect $pass "ADAPTER 0 TARGETS 8"
    expect $pass "ADAPTER 1 TARGETS 16"
    expect $pass "SCAN-END 255"
    expect $pass 'DEVICE 0 0:0:0 TYPE 5 VENDOR "QXTEST  " PRODUCT "SAMPLER CD      "'
    expect $pass 'DEVICE 1 0:3:0 TYPE 0 VENDOR "QXTEST  " PRODUCT "SAMPLER DISK    "'
    expect $pass 'DEVICE 2 1:9:0 TYPE 0 VENDOR "QXTEST  " PRODUCT "SECOND DISK     "'
    if sed -n "/^QX PASS $pass\$/,/^QX PASS /p" "$output" | grep -q '^QX DEVICE 3 '; then
        echo "pass '$pass' lists a fourth device: the target of 20 must not be offered" >&2
        failures=$((failures + 1))
    fi
    expect $pass "CAPACITY 0 BLOCK 2048 LAST 299"
    expect $pass "CAPACITY 1 BLOCK 512 LAST 1999"
    expect $pass "CAPACITY 2 BLOCK 512 LAST 999"
    index=0
    for name in cd.iso disk.img second.img; do
        expect $pass "DATA $index READ /tmp/$pass/device$index.bin"
        expect $pass "HASH device$index ${image_hash[$name]}"
        expect $pass "PASTEND $index STATUS 4 KEY 5 SENSE 2100 TEXT \"Logical block address out of range\""
        # Refused by the provider (128, no sense). Had it reached the
        # read-only drive, the answer would be a CHECK CONDITION (4).
        expect $pass "WRITE $index STATUS 128 KEY 0 SENSE 0000"
        index=$((index + 1))
    done
done
for line in "${images[@]}"; do
    read -r name _ <<<"$line"
    [ "$(sha256sum "$work/$name" | cut -d' ' -f1)" = "${image_hash[$name]}" ] || {
        echo "$name changed during the run" >&2
        failures=$((failures + 1))
    }
done

grep -E '^QX (PASS|NODES|UNIT-ATTENTION)' "$output" >&2 || true
if [ $failures -ne 0 ]; then
    show_console
    fail "$failures check(s) failed"
fi
echo "kernel test passed: kernel $(sed -n 's/^QX BOOTED //p' "$output"), block and sg nodes, 3 devices each"
