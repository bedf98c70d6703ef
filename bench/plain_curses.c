/* The baseline the interface benchmarks measure the programs against: the
 * least an ncurses program can do for the same screen work. It shows a clock,
 * hh:mm:ss at the right end of the top line in the menu bar's colours,
 * redrawn once a second and sleeping in between; the keys typed go into an
 * input line in the input line's colours (yellow on blue), the cursor behind
 * them. Esc ends it.
 *
 * Built by the benchmark scripts: cc -O2 plain_curses.c -lncursesw */
#define _XOPEN_SOURCE 700
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <sys/time.h>
#include <time.h>

static void draw_clock(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    struct tm tm;
    localtime_r(&tv.tv_sec, &tm);
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    attron(COLOR_PAIR(1));
    mvaddstr(0, COLS - 9, " ");
    addstr(text);
    attroff(COLOR_PAIR(1));
}

static int ms_to_next_second(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return (int)(1000 - tv.tv_usec / 1000) + 5;
}

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    use_default_colors();
    init_pair(1, COLOR_BLACK, COLOR_WHITE);
    init_pair(2, COLOR_YELLOW, COLOR_BLUE);
    attron(COLOR_PAIR(2));
    mvhline(10, 10, ' ', 40);
    attroff(COLOR_PAIR(2));
    int x = 11;
    move(10, x);
    for (;;) {
        draw_clock();
        move(10, x);
        refresh();
        timeout(ms_to_next_second());
        int c = getch();
        if (c == 27) break;
        if (c != ERR && c >= ' ' && c < 127 && x < 49) {
            attron(COLOR_PAIR(2));
            mvaddch(10, x, (chtype)c);
            attroff(COLOR_PAIR(2));
            ++x;
        }
    }
    endwin();
    return 0;
}
