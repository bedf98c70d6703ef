/* The floor of a bank command (bench/bank_commands.sh): the same bytes read,
 * converted and written, with nothing else done. Reads IN whole, makes
 * OUT_BYTES bytes of it through a table of 256 entries (a conversion of
 * every byte, as from Mazovia to UTF-8), writes them to OUT and, given
 * "sync", flushes OUT to the disk as a safe save does.
 * Usage: bank_floor IN OUT_BYTES OUT [sync] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    int in = open(argv[1], O_RDONLY);
    struct stat st;
    if (in < 0 || fstat(in, &st) != 0 || st.st_size == 0) return 1;
    size_t n = (size_t)st.st_size, got = 0;
    unsigned char* buf = malloc(n);
    while (got < n) {
        ssize_t r = read(in, buf + got, n - got);
        if (r <= 0) return 1;
        got += (size_t)r;
    }
    close(in);
    size_t out_n = strtoull(argv[2], NULL, 10);
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) table[i] = (unsigned char)(i ^ 0x5A);
    unsigned char* out = malloc(out_n ? out_n : 1);
    for (size_t i = 0, j = 0; i < out_n; ++i) {
        out[i] = table[buf[j]];
        if (++j == n) j = 0;
    }
    int fd = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 1;
    for (size_t done = 0; done < out_n;) {
        ssize_t w = write(fd, out + done, out_n - done);
        if (w <= 0) return 1;
        done += (size_t)w;
    }
    if (argc > 4 && fsync(fd) != 0) return 1;
    close(fd);
    free(buf);
    free(out);
    return 0;
}
