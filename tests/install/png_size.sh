# Sourced by the install tests: png_size FILE prints a PNG's width and height as "W x H", read
# from its header (the signature, then the IHDR chunk), and fails for a file that is no PNG.
png_size() {
  [ "$(od -An -tx1 -N16 "$1" | tr -d ' \n')" = 89504e470d0a1a0a0000000d49484452 ] || return 1
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 " x " \
                 (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}
