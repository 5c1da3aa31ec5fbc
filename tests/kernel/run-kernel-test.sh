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

readonly SKIP=77
if ! command -v qemu-system-x86_64 >/dev/null; then
    echo "kernel test skipped: qemu-system-x86_64 is not installed (scripts/install-deps installs it)" >&2
    exit $SKIP
fi
[ $# -eq 4 ] || { echo "usage: $0 PROBE PROVIDER CACHE_FOLDER WORK_FOLDER" >&2; exit 2; }
probe=$(realpath -m "$1")
provider=$(realpath -m "$2")
cache=$(realpath -m "$3")
work=$(realpath -m "$4")
readonly QEMU_SECONDS=300

fail() {
    echo "kernel test FAILED: $*" >&2
    exit 1
}
trap 'echo "kernel test FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

PATH=$PATH:/usr/sbin:/sbin
for tool in busybox cpio gzip modinfo dpkg-deb apt-get apt-cache ldd sha256sum timeout; do
    command -v "$tool" >/dev/null || fail "'$tool' is missing (scripts/install-deps installs what the test needs)"
done

mkdir -p "$cache" "$work"
rm -rf "${work:?}"/*

# --- the kernel: Debian's, downloaded once into the cache -------------------

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

kernel_package() {
    { apt-cache depends linux-image-amd64 2>/dev/null || true; } |
        sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*-amd64\)$/\1/p' | head -n 1
}

package=$(kernel_package)
if [ -z "$package" ]; then
    echo "kernel test: no package list names the kernel; running apt-get update" >&2
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
    package=$(kernel_package)
fi
[ -n "$package" ] || fail "cannot tell which linux-image package linux-image-amd64 depends on"

kernel_root=$cache/$package
if [ ! -f "$kernel_root/unpacked" ]; then
    rm -rf "$kernel_root"
    mkdir -p "$kernel_root"
    download() { (cd "$kernel_root" && apt-get download "$package" >"$kernel_root/download.log" 2>&1); }
    if ! download; then
        echo "kernel test: download failed; running apt-get update and trying again" >&2
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
        download || { cat "$kernel_root/download.log" >&2; fail "cannot download $package (no network?)"; }
    fi
    deb=$(ls "$kernel_root"/*.deb)
    # Only the kernel and the module folders the SCSI stack draws from.
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$kernel_root" --wildcards \
        './boot/vmlinuz-*' './lib/modules/*/kernel/drivers/scsi/*' './lib/modules/*/kernel/drivers/cdrom/*' \
        './lib/modules/*/kernel/drivers/virtio/*' './lib/modules/*/kernel/lib/*' \
        './lib/modules/*/kernel/block/*' './lib/modules/*/kernel/crypto/*' ||
        fail "cannot unpack $deb"
    rm -f "$deb"
    touch "$kernel_root/unpacked"
fi
vmlinuz=$(ls "$kernel_root"/boot/vmlinuz-* 2>/dev/null | head -n 1 || true)
[ -n "$vmlinuz" ] || fail "no vmlinuz in $package"
module_folder=$(ls -d "$kernel_root"/lib/modules/*/kernel 2>/dev/null | head -n 1 || true)
[ -n "$module_folder" ] || fail "no modules in $package"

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

initramfs=$work/initramfs
mkdir -p "$initramfs"/{bin,probe,modules,proc,sys,dev,tmp}

# Copies a file to the same path inside the initramfs.
copy_in() {
    mkdir -p "$initramfs$(dirname "$1")"
    cp -L "$1" "$initramfs$1"
}
# A program and the shared libraries it needs, as ldd finds them.
copy_with_libraries() {
    local file=$1 target=$2
    cp -L "$file" "$target"
    # A static program (busybox-static) has none: ldd then names no path.
    { ldd "$file" 2>/dev/null || true; } | { grep -o '/[^ ]*' || true; } | while read -r library; do
        copy_in "$library"
    done
}
copy_with_libraries "$(command -v busybox)" "$initramfs/bin/busybox"
copy_with_libraries "$probe" "$initramfs/probe/guest_scsi_probe"
copy_with_libraries "$provider" "$initramfs/probe/libwnaspi32.so"
cp "$(dirname "$0")/guest-init.sh" "$initramfs/init"
chmod 755 "$initramfs/init" "$initramfs/bin/busybox"

# Modules with their dependencies first. The package has no modules.dep, so
# each module's own list (modinfo) is followed.
declare -A module_file added
while read -r file; do
    name=$(basename "$file" .ko)
    module_file[${name//-/_}]=$file
done < <(find "$module_folder" -name '*.ko')

order=()
add_module() {
    local name=${1//-/_}
    [ -n "${added[$name]:-}" ] && return 0
    local file=${module_file[$name]:-}
    [ -n "$file" ] || fail "module $1 is not in $package"
    added[$name]=1
    local dependency
    for dependency in $(modinfo -F depends "$file" | tr ',' ' '); do
        add_module "$dependency"
    done
    # Soft dependencies that name a module file (others name crypto aliases).
    for dependency in $(modinfo -F softdep "$file" | sed -n 's/.*pre: *//p'); do
        [ -n "${module_file[${dependency//-/_}]:-}" ] && add_module "$dependency"
    done
    cp "$file" "$initramfs/modules/$name.ko"
    order+=("$name")
}
# The disk drivers before the controller: they then see the devices as the
# controller finds them and take the power-on unit attention themselves.
for module in sd_mod sr_mod virtio_pci virtio_scsi; do add_module "$module"; done
for name in "${order[@]}"; do
    if [ "$name" = scsi_mod ]; then echo "scsi_mod scan=sync"; else echo "$name"; fi
done >"$initramfs/modules/scsi-order"
order=()
add_module sg
printf '%s\n' "${order[@]}" >"$initramfs/modules/sg-order"
echo "${#images[@]}" >"$initramfs/modules/expected-block-nodes"

(cd "$initramfs" && find . | cpio -o -H newc --quiet | gzip -1) >"$work/initramfs.cpio.gz"

# --- the run -----------------------------------------------------------------

console=$work/console.log
set +e
timeout --kill-after=10 "$QEMU_SECONDS" qemu-system-x86_64 \
    -accel tcg -m 512 -smp 1 -no-reboot -nic none -display none -monitor none -serial "file:$console" \
    -kernel "$vmlinuz" -initrd "$work/initramfs.cpio.gz" \
    -append "console=ttyS0 panic=-1 quiet loglevel=3" \
    -device virtio-scsi-pci,id=first \
    -device virtio-scsi-pci,id=second \
    -drive "if=none,id=cd,file=$work/cd.iso,format=raw,readonly=on,media=cdrom" \
    -device scsi-cd,bus=first.0,scsi-id=0,lun=0,drive=cd,vendor=QXTEST,product="SAMPLER CD" \
    -drive "if=none,id=disk,file=$work/disk.img,format=raw,readonly=on" \
    -device scsi-hd,bus=first.0,scsi-id=3,lun=0,drive=disk,vendor=QXTEST,product="SAMPLER DISK" \
    -drive "if=none,id=second,file=$work/second.img,format=raw,readonly=on" \
    -device scsi-hd,bus=second.0,scsi-id=9,lun=0,drive=second,vendor=QXTEST,product="SECOND DISK" \
    -drive "if=none,id=far,file=$work/far.img,format=raw,readonly=on" \
    -device scsi-hd,bus=second.0,scsi-id=20,lun=0,drive=far,vendor=QXTEST,product="TOO FAR" \
    >"$work/qemu.log" 2>&1
qemu_status=$?
set -e

show_console() {
    echo "--- guest console ($console), last 60 lines:" >&2
    tail -n 60 "$console" >&2 || true
    echo "--- qemu output:" >&2
    cat "$work/qemu.log" >&2 || true
}
if [ $qemu_status -eq 124 ] || [ $qemu_status -eq 137 ]; then
    show_console
    fail "the guest did not finish within $QEMU_SECONDS s"
fi
if ! grep -q '^QX DONE' "$console"; then
    show_console
    fail "the guest did not finish its run (qemu exit status $qemu_status)"
fi

# --- the checks --------------------------------------------------------------

# The serial console ends its lines with CR LF.
output=$work/guest-output.txt
tr -d '\r' <"$console" >"$output"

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
