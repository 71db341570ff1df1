/* The baseline: the least a C program can do for one check. It reads the task file and the answer
 * file with open and read in the checker's 256-byte blocks, takes each number with strtod, passes
 * over the rest of each line to its line end (memchr over each block), works out the length in
 * long double and prints the verdict line, or writes it into the file named by a third argument
 * (as the Kattis adapter writes its judge message). Linked statically, like the checker. */
#include <fcntl.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct block_reader {
  int fd;
  char block[256];
  int position, end;
};

/* Reads until the block is full or the data ends, as the checker's refill does. */
static int refill(struct block_reader* reader) {
  reader->position = reader->end = 0;
  while (reader->end < (int)sizeof reader->block) {
    ssize_t count = read(reader->fd, reader->block + reader->end, sizeof reader->block - reader->end);
    if (count <= 0) break;
    reader->end += count;
  }
  return reader->end > 0;
}

static int is_blank(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

static double read_number(struct block_reader* reader, int* ok) {
  char token[256];
  int length = 0;
  for (;;) {
    if (reader->position == reader->end && !refill(reader)) break;
    char byte = reader->block[reader->position];
    if (is_blank(byte)) {
      if (length > 0) break;
    } else if (length < 255) {
      token[length++] = byte;
    }
    ++reader->position;
  }
  token[length] = 0;
  char* stop;
  double value = strtod(token, &stop);
  *ok = *ok && length > 0 && *stop == 0;
  return value;
}

static void skip_line_end(struct block_reader* reader) {
  for (;;) {
    if (reader->position == reader->end && !refill(reader)) return;
    const char* at = reader->block + reader->position;
    const char* line_end = memchr(at, '\n', reader->end - reader->position);
    if (line_end != NULL) {
      reader->position += line_end - at + 1;
      return;
    }
    reader->position = reader->end;
  }
}

static int read_numbers(const char* path, double* numbers, int wanted) {
  struct block_reader reader = {open(path, O_RDONLY), {0}, 0, 0};
  if (reader.fd < 0) return 0;
  int ok = 1;
  for (int i = 0; i < wanted; ++i) numbers[i] = read_number(&reader, &ok);
  skip_line_end(&reader);
  close(reader.fd);
  return ok;
}

int main(int argc, char** argv) {
  double task[7], answer;
  if (argc < 3 || argc > 4 || !read_numbers(argv[1], task, 7) ||
      !read_numbers(argv[2], &answer, 1)) {
    return 2;
  }
  long double dx = task[2] - task[0], dy = task[3] - task[1];
  long double fx = task[0] - task[4], fy = task[1] - task[5];
  long double a = dx * dx + dy * dy, b = 2 * (dx * fx + dy * fy);
  long double c = fx * fx + fy * fy - (long double)task[6] * task[6];
  long double d = b * b - 4 * a * c, length = 0;
  if (a != 0 && d >= 0) {
    long double t1 = (-b - sqrtl(d)) / (2 * a), t2 = (-b + sqrtl(d)) / (2 * a);
    if (t1 < 0) t1 = 0;
    if (t2 > 1) t2 = 1;
    if (t2 > t1) length = (t2 - t1) * sqrtl(a);
  }
  const char* verdict = fabsl(answer - length) <= length * 0.01L ? "Korras\r\n" : "Vale vastus\r\n";
  int output = argc == 4 ? open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666) : 1;
  return output < 0 || write(output, verdict, strlen(verdict)) < 0;
}
