# Reads a version record (VS_VERSIONINFO, as the bytes of `od -An -v -tu1`)
# and prints one line per node: its path of keys, its type (0 binary,
# 1 text) and its value as hex bytes, text without the final zero.
# Each node: length, value length, type (16-bit each), the key in UTF-16
# ending in zero, padding to 4 bytes, the value, padding, the children.
{ for (i = 1; i <= NF; i++) b[n++] = $i + 0 }

function word(at) { return b[at] + 256 * b[at + 1] }
function align(at) { return int((at + 3) / 4) * 4 }

function node(at, parent,    size, valueLength, type, key, p, end, bytes, value, i) {
    size = word(at); valueLength = word(at + 2); type = word(at + 4)
    key = ""
    for (p = at + 6; word(p) != 0; p += 2) key = key sprintf("%c", word(p))
    p = align(p + 2)
    bytes = type == 1 ? 2 * valueLength : valueLength
    if (type == 1 && bytes >= 2 && word(p + bytes - 2) == 0) bytes -= 2
    value = ""
    for (i = 0; i < bytes; i++) value = value sprintf("%02x", b[p + i])
    print parent key "\t" type "\t" value
    p = align(p + (type == 1 ? 2 * valueLength : valueLength))
    end = at + size
    while (p + 6 <= end && word(p) > 0) p = align(node(p, parent key "/"))
    return end
}

END { if (n >= 6) node(0, "") }
