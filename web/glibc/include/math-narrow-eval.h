/* Given by glibc_shim.h. */
