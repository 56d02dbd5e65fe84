# Writes a file's bytes as a comma-separated list of numbers for an array
# initialiser: cmake -DINPUT=... -DOUTPUT=... -P bytes_to_include.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "${bytes}\n")
