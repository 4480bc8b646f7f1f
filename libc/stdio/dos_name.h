// A file name before it goes to DOS: present, not empty, short enough, and
// with no wildcard.
#ifndef DOS_RUNTIME_DOS_NAME_H
#define DOS_RUNTIME_DOS_NAME_H

// False with errno set (EINVAL for a null pointer, ENOENT for "" and for a
// name with '*' or '?', which names no file, ENAMETOOLONG past
// FILENAME_MAX - 1 characters) when DOS cannot be given it.
bool dos_name_usable(const char *path);

#endif
