# shellcheck shell=bash
# Shared by the kernel tests (sourced, not run): checks for the tools, fetches
# Debian's kernel into the cache once, builds the initramfs and boots it under
# qemu (TCG). The sourcing script sets `set -Eeuo pipefail` and, before
# calling anything here, the variables `cache` and `work` (absolute folders)
# and the prefix `test_name` its messages start with.

kernel_test_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly SKIP=77
readonly QEMU_SECONDS=300

fail() {
    echo "$test_name FAILED: $*" >&2
    exit 1
}

# Exits with SKIP when qemu is missing, fails when another tool is.
require_tools() {
    if ! command -v qemu-system-x86_64 >/dev/null; then
        echo "$test_name skipped: qemu-system-x86_64 is not installed (scripts/install-deps installs it)" >&2
        exit $SKIP
    fi
    PATH=$PATH:/usr/sbin:/sbin
    local tool
    for tool in busybox cpio gzip flock modinfo dpkg-deb apt-get apt-cache ldd sha256sum timeout; do
        command -v "$tool" >/dev/null || fail "'$tool' is missing (scripts/install-deps installs what the test needs)"
    done
}

# --- the kernel: Debian's, downloaded once into the cache -------------------

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

kernel_package() {
    { apt-cache depends linux-image-amd64 2>/dev/null || true; } |
        sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*-amd64\)$/\1/p' | head -n 1
}

# Sets `package`, `vmlinuz` and `module_folder`. Two tests may share the
# cache, so the unpacking is done under a lock.
fetch_kernel() {
    package=$(kernel_package)
    if [ -z "$package" ]; then
        echo "$test_name: no package list names the kernel; running apt-get update" >&2
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
        package=$(kernel_package)
    fi
    [ -n "$package" ] || fail "cannot tell which linux-image package linux-image-amd64 depends on"

    local kernel_root=$cache/$package
    exec {cache_lock}>"$cache/.lock"
    flock "$cache_lock"
    if [ ! -f "$kernel_root/unpacked" ]; then
        rm -rf "$kernel_root"
        mkdir -p "$kernel_root"
        download() { (cd "$kernel_root" && apt-get download "$package" >"$kernel_root/download.log" 2>&1); }
        if ! download; then
            echo "$test_name: download failed; running apt-get update and trying again" >&2
            as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
            download || { cat "$kernel_root/download.log" >&2; fail "cannot download $package (no network?)"; }
        fi
        local deb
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
    flock -u "$cache_lock"
    vmlinuz=$(ls "$kernel_root"/boot/vmlinuz-* 2>/dev/null | head -n 1 || true)
    [ -n "$vmlinuz" ] || fail "no vmlinuz in $package"
    module_folder=$(ls -d "$kernel_root"/lib/modules/*/kernel 2>/dev/null | head -n 1 || true)
    [ -n "$module_folder" ] || fail "no modules in $package"
}

# --- the initramfs -------------------------------------------------------------

# Starts the initramfs in $work/initramfs with busybox, the guest's shared
# shell functions and INIT as /init; sets `initramfs`.
start_initramfs() {
    local init=$1
    initramfs=$work/initramfs
    mkdir -p "$initramfs"/{bin,probe,modules,proc,sys,dev,tmp}
    copy_with_libraries "$(command -v busybox)" "$initramfs/bin/busybox"
    cp "$kernel_test_folder/guest-common.sh" "$initramfs/guest-common.sh"
    cp "$init" "$initramfs/init"
    chmod 755 "$initramfs/init" "$initramfs/bin/busybox"
}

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

# Writes the modules into the initramfs with their dependencies first, in two
# lists: modules/scsi-order (the disk drivers and the controller) and
# modules/sg-order (the generic driver). The package has no modules.dep, so
# each module's own list (modinfo) is followed.
add_modules() {
    declare -gA module_file=() added=()
    local file name
    while read -r file; do
        name=$(basename "$file" .ko)
        module_file[${name//-/_}]=$file
    done < <(find "$module_folder" -name '*.ko')

    order=()
    # The disk drivers before the controller: they then see the devices as the
    # controller finds them and take the power-on unit attention themselves.
    local module
    for module in sd_mod sr_mod virtio_pci virtio_scsi; do add_module "$module"; done
    for name in "${order[@]}"; do
        if [ "$name" = scsi_mod ]; then echo "scsi_mod scan=sync"; else echo "$name"; fi
    done >"$initramfs/modules/scsi-order"
    order=()
    add_module sg
    printf '%s\n' "${order[@]}" >"$initramfs/modules/sg-order"
}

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

# Packs the initramfs into $work/initramfs.cpio.gz.
pack_initramfs() {
    (cd "$initramfs" && find . | cpio -o -H newc --quiet | gzip -1) >"$work/initramfs.cpio.gz"
}

# --- the run -----------------------------------------------------------------

# boot_guest MEMORY_MB QEMU_DEVICE_ARGUMENTS...: boots the kernel with the
# initramfs, the console going to $console, and fails unless the guest
# printed "QX DONE" in time. Leaves the console, CR LF made LF, in $output.
boot_guest() {
    local memory=$1
    shift
    console=$work/console.log
    output=$work/guest-output.txt
    local status=0
    timeout --kill-after=10 "$QEMU_SECONDS" qemu-system-x86_64 \
        -accel tcg -m "$memory" -smp 1 -no-reboot -nic none -display none -monitor none \
        -serial "file:$console" \
        -kernel "$vmlinuz" -initrd "$work/initramfs.cpio.gz" \
        -append "console=ttyS0 panic=-1 quiet loglevel=3" \
        "$@" >"$work/qemu.log" 2>&1 || status=$?
    if [ $status -eq 124 ] || [ $status -eq 137 ]; then
        show_console
        fail "the guest did not finish within $QEMU_SECONDS s"
    fi
    if ! grep -q '^QX DONE' "$console"; then
        show_console
        fail "the guest did not finish its run (qemu exit status $status)"
    fi
    # The serial console ends its lines with CR LF.
    tr -d '\r' <"$console" >"$output"
}

show_console() {
    echo "--- guest console ($console), last 60 lines:" >&2
    tail -n 60 "$console" >&2 || true
    echo "--- qemu output:" >&2
    cat "$work/qemu.log" >&2 || true
}
