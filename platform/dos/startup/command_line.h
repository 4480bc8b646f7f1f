// The command tail split into words, as the DOS C compilers split it.
#ifndef DOS_STARTUP_COMMAND_LINE_H
#define DOS_STARTUP_COMMAND_LINE_H

// Splits the `length` characters at `text` into words at spaces and tabs,
// in place: `text` must have room for length + 1 characters.  Double
// quotes group (a blank inside them is part of the word) and are removed;
// "" makes an empty word.  Backslashes are literal unless they come before
// a quote: then 2n of them give n backslashes and the quote groups, 2n + 1
// give n backslashes and a literal quote.  Each word is ended by a zero,
// and `words` receives a pointer to each, at most `max_words`.  Returns the
// number of words.
int split_command_line(char *text, unsigned length, char **words, int max_words);

#endif
