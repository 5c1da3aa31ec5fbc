#!/bin/busybox sh
# The guest's init for the whole-disk export: loads the SCSI modules and,
# once over the block nodes and once over the sg nodes, exports every device
# with quillaxon-cli and prints the sha256 of every file written (of an SFZ
# file, without its first line) with its path below the device's folder;
# then powers off. Lines start with "QX ".
. /guest-common.sh

export_pass() {
    pass=$1
    say "PASS $pass"
    say "NODES $(ls /dev/sg* /dev/sd* /dev/sr* 2>/dev/null | tr '\n' ' ')"
    (cd /tmp && /probe/quillaxon-cli devices 2>&1) | sed "s/^/QX DEVICES $pass /"
    for device in $(cat /probe/devices); do
        out=/tmp/$pass/device$device
        mkdir -p "$out"
        (cd /tmp && /probe/quillaxon-cli export "$device" "$out" 2>&1; echo "STATUS $?") |
            sed "s/^/QX CLI $pass $device /"
        # An SFZ file's first line names the disk, here a device node: it
        # is left out of the hash, as on the host.
        (cd "$out" && find . -type f | sort | while IFS= read -r file; do
            case "$file" in
            *.sfz) echo "$(tail -n +2 "$file" | sha256sum | cut -d' ' -f1)  $file" ;;
            *) sha256sum "$file" ;;
            esac
        done) | sed "s/^/QX WAV $pass $device /"
        rm -rf "$out"
    done
}

unset WNASPI32_IMAGES
say "BOOTED $(uname -r)"
load_modules /modules/scsi-order
wait_for_block_nodes "$(wc -w < /probe/devices)"
export_pass block

load_modules /modules/sg-order
export_pass sg

say "DONE"
poweroff -f
