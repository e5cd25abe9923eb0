"""Places in the editor's window and the actions a level designer takes there."""
from editor_process import TITLE
from expectations import wait_until

# Places in the window (the layout is fixed and starts at the window's top-left corner).
GRID_X, GRID_Y, CELL_PITCH, CELL_SIZE = 168, 8, 25, 24
PALETTE_X, PALETTE_Y, PALETTE_SCROLL = 168, 608, 234
EXIT_BUTTON = (8 + 75 // 2, 8 + 17 // 2)
LOAD_BUTTON = (19 + 8 + 49 // 2, 32 + 32 + 17 // 2)
SAVE_BUTTON = (19 + 64 + 49 // 2, 32 + 32 + 17 // 2)
ADD_CAVE_BUTTON = (13 + 8 + 121 // 2, 376 + 6 + 17 // 2)
LIST_X, LIST_Y, LIST_ENTRY_H = 1, 141, 13


def cell_place(column, row):
    return GRID_X + column * CELL_PITCH, GRID_Y + row * CELL_PITCH


def palette_place(code):
    k = code // 2
    return PALETTE_X + 4 + 32 * k - PALETTE_SCROLL, PALETTE_Y + (3 if code % 2 == 0 else 35)


def list_entry(position):
    return LIST_X + 80, LIST_Y + 1 + position * LIST_ENTRY_H + LIST_ENTRY_H // 2


def pick_tile_and_paint(editor, paint):
    (column, row), code = paint
    pick_tile(editor, code)
    paint_cell(editor, column, row, code)


def pick_tile(editor, code):
    """Left click on the tile in the palette, once it is seen where it belongs."""
    x, y = palette_place(code)
    picture = editor.folder.picture(code)
    wait_until(f"tile {code} in the palette at {x},{y}", lambda: editor.x.cell_shows(x, y, picture))
    editor.x.click(x + CELL_SIZE // 2, y + CELL_SIZE // 2)


def paint_cell(editor, column, row, code):
    """A right press on the cell, held until the cell shows the tile, then released.

    The editor asks the X server whether the right button is still down when it handles the
    press, so the button stays down until the paint is seen."""
    x, y = cell_place(column, row)
    picture = editor.folder.picture(code)
    editor.x.move_pointer(x + CELL_SIZE // 2, y + CELL_SIZE // 2)
    editor.x.xdotool("mousedown", 3)
    try:
        wait_until(f"cell ({column}, {row}) to show tile {code} under the right button",
                   lambda: editor.x.cell_shows(x, y, picture))
    finally:
        editor.x.xdotool("mouseup", 3)


def wait_cell_shown(editor, column, row, code):
    x, y = cell_place(column, row)
    picture = editor.folder.picture(code)
    wait_until(f"cell ({column}, {row}) to show tile {code}",
               lambda: editor.x.cell_shows(x, y, picture))


def use_file_dialog(editor, button, title_word, file_name):
    """Clicks Load or Save, types a file name into the dialog and presses Enter."""
    editor.x.click(*button)
    dialog = editor.other_window(f'a file dialog with "{title_word}" in its title',
                                 lambda name: title_word in name)
    editor.x.activate(dialog)
    editor.x.xdotool("type", "--delay", 20, file_name)
    editor.x.xdotool("key", "Return")
    editor.wait_window_gone(dialog, f'the "{title_word}" dialog')


def ask_to_exit(editor):
    """Clicks Exit and waits for the closing question; returns its window."""
    editor.x.click(*EXIT_BUTTON)
    box = editor.other_window(f'the closing question, a box titled "{TITLE}"',
                              lambda name: name == TITLE)
    editor.x.activate(box)
    return box
