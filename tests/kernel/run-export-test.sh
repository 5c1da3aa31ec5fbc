#!/usr/bin/env bash
# The whole-disk export on a real Linux kernel: boots the distribution's
# kernel under qemu (TCG) with the demo disk attached read-only as a scsi-cd
# (2048-byte blocks) and a second demo disk as a scsi-hd (512-byte blocks),
# runs "quillaxon-cli export" on each device in the guest over SG_IO (once
# over the block nodes, once over the sg nodes) and compares the files it
# wrote, by path and sha256, with an export of the same image files on the
# host. They must be identical.
#
#   run-export-test.sh CLI PROVIDER MAKE_DEMO DEMO_IMAGE CACHE_FOLDER WORK_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (qemu is not installed).
set -Eeuo pipefail

[ $# -eq 6 ] || { echo "usage: $0 CLI PROVIDER MAKE_DEMO DEMO_IMAGE CACHE_FOLDER WORK_FOLDER" >&2; exit 2; }
cli=$(realpath -m "$1")
provider=$(realpath -m "$2")
make_demo=$(realpath -m "$3")
demo_image=$(realpath -m "$4")
cache=$(realpath -m "$5")
work=$(realpath -m "$6")
test_name="kernel export test"
# shellcheck source=kernel-common.sh
source "$(dirname "$0")/kernel-common.sh"
trap 'echo "kernel export test FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

require_tools
for file in "$cli" "$provider" "$make_demo" "$demo_image"; do
    [ -f "$file" ] || fail "$file is missing (build quillaxon-cli, quillaxon-make-demo, wnaspi32 and demo-disk)"
done
mkdir -p "$cache" "$work"
rm -rf "${work:?}"/*
fetch_kernel

# --- the image files: device number, file, block length ---------------------

cp "$demo_image" "$work/demo.img"
"$make_demo" "$work/second.img" || fail "cannot make second.img"
(( $(stat -c %s "$work/demo.img") % 2048 == 0 )) || fail "the demo disk is not whole 2048-byte blocks"
images=("0 demo.img" "1 second.img")
declare -A image_hash
for line in "${images[@]}"; do
    read -r _ name <<<"$line"
    image_hash[$name]=$(sha256sum "$work/$name" | cut -d' ' -f1)
done

# --- the host's export: the reference -----------------------------------------

# Lists the files below FOLDER as "sha256  ./path", sorted by path. An SFZ
# file's first line names the disk (an image file here, a device node in the
# guest), so its hash leaves that line out.
hash_list() {
    (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' file; do
        case "$file" in
        *.sfz) echo "$(tail -n +2 "$file" | sha256sum | cut -d' ' -f1)  $file" ;;
        *) sha256sum "$file" ;;
        esac
    done)
}
for line in "${images[@]}"; do
    read -r device name <<<"$line"
    env -u WNASPI32_IMAGES "$cli" export "$work/$name" "$work/host/device$device" >"$work/host-export$device.log" 2>&1 || {
        cat "$work/host-export$device.log" >&2
        fail "quillaxon-cli export $name failed on the host"
    }
    hash_list "$work/host/device$device" >"$work/host-device$device.txt"
    [ -s "$work/host-device$device.txt" ] || fail "the host's export of $name wrote no files"
done

# --- the initramfs -------------------------------------------------------------

start_initramfs "$kernel_test_folder/guest-export-init.sh"
copy_with_libraries "$cli" "$initramfs/probe/quillaxon-cli"
copy_with_libraries "$provider" "$initramfs/probe/libwnaspi32.so"
for line in "${images[@]}"; do
    read -r device _ <<<"$line"
    echo "$device"
done >"$initramfs/probe/devices"
add_modules
pack_initramfs

# --- the run -----------------------------------------------------------------

boot_guest 512 \
    -device virtio-scsi-pci,id=scsi \
    -drive "if=none,id=cd,file=$work/demo.img,format=raw,readonly=on,media=cdrom" \
    -device scsi-cd,bus=scsi.0,scsi-id=0,lun=0,drive=cd,vendor=QXTEST,product="DEMO CD" \
    -drive "if=none,id=hd,file=$work/second.img,format=raw,readonly=on" \
    -device scsi-hd,bus=scsi.0,scsi-id=1,lun=0,drive=hd,vendor=QXTEST,product="DEMO DISK"

# --- the checks --------------------------------------------------------------

failures=0
complain() {
    echo "$*" >&2
    failures=$((failures + 1))
}

if grep -qE '^QX (INSMOD-FAILED|TIMEOUT)' "$output"; then
    complain "$(grep -E '^QX (INSMOD-FAILED|TIMEOUT)' "$output")"
fi
for pass in block sg; do
    for line in "${images[@]}"; do
        read -r device name <<<"$line"
        grep -qxF "QX CLI $pass $device STATUS 0" "$output" ||
            complain "pass '$pass': quillaxon-cli export $device ($name) did not end with status 0"
        guest_list=$work/guest-$pass-device$device.txt
        sed -n "s/^QX WAV $pass $device //p" "$output" >"$guest_list"
        # Names each file that is missing on one side or differs.
        differences=$(awk -v pass="$pass" -v device="$device" -v name="$name" '
            { hash = $1; path = substr($0, 67) }
            FNR == NR { host[path] = hash; next }
            { guest[path] = hash }
            END {
                for (path in host) {
                    if (!(path in guest)) print "pass " pass ", device " device " (" name "): " path " only on the host"
                    else if (guest[path] != host[path]) print "pass " pass ", device " device " (" name "): " path " differs (host " host[path] ", guest " guest[path] ")"
                }
                for (path in guest)
                    if (!(path in host)) print "pass " pass ", device " device " (" name "): " path " only in the guest"
            }' "$work/host-device$device.txt" "$guest_list" | LC_ALL=C sort)
        if [ -n "$differences" ]; then
            complain "$differences"
        fi
    done
done
for line in "${images[@]}"; do
    read -r _ name <<<"$line"
    [ "$(sha256sum "$work/$name" | cut -d' ' -f1)" = "${image_hash[$name]}" ] || complain "$name changed during the run"
done

grep -E '^QX (PASS|NODES|DEVICES)' "$output" >&2 || true
if [ $failures -ne 0 ]; then
    show_console
    fail "$failures check(s) failed"
fi
files=$(cat "$work"/host-device*.txt | wc -l)
echo "kernel export test passed: kernel $(sed -n 's/^QX BOOTED //p' "$output"), $files files from ${#images[@]} devices, identical over block and sg nodes"
