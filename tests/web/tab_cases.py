"""The program open in two tabs of one browser at once: each save keeps its
own file, a name another tab saved meanwhile is refused as one that exists,
and every tab shows what storage holds."""

import base64
import os

import browser
import key_events
from page_checks import (FAILURE_TIME_LOT, LIMIT_S, TO_ENTRY, CaseFailed, file_list, open_page,
                         run_checkpoints, settle)

# A second lot, so whose bytes a file holds shows which tab saved it.
OTHER_LOT = "10<enter>np4<enter>110<enter>210<enter>310<enter>410<enter>0.5<enter>"
# From the title: the lot typed, its report and charts passed, the run menu's
# "Salveaza", up to the prompt for the name (the listing above it).
TO_SAVE_PROMPT = TO_ENTRY + "{lot}     <enter><up><enter>"
# The console's last listing (rows 14-25), its heading and the names and sizes
# listed, short of the times the files were made.
LAST_LISTING_NAMES = (0, 13 * 16, 23 * 8, 25 * 16)


def stored_files(tab):
    """Every file storage holds for the folder, read afresh: name -> bytes."""
    held = tab.evaluate("""(async () => {
        const store = await FiabFileStore.open('/fiabilitate');
        const files = await FiabFileStore.readAll(store);
        store.db.close();
        const out = {};
        for (const name of files.keys()) {
          let text = '';
          for (const byte of files.get(name).contents) text += String.fromCharCode(byte);
          out[name] = btoa(text);
        }
        return out;
      })()""")
    return {name: base64.b64decode(data) for name, data in held.items()}


def saved_bytes(references, lot):
    """The record the runner saves for that lot under the name LOT."""
    folder, _, _ = references.run(TO_SAVE_PROMPT.format(lot=lot) + "LOT<enter>")
    return open(os.path.join(folder, "LOT"), "rb").read()


def two_tabs_keep_both_lots(page, url, references, failures_dir, scratch_dir):
    """Tab 1 and tab 2 are both open; tab 2 reaches its save prompt, tab 1
    then saves LOTTAB1; tab 2's LOTTAB1 is refused as existing and it saves
    LOTTAB2. Storage holds both, each with its own tab's bytes; both tabs'
    lists, the program's listing in tab 1 and a new tab show both."""
    open_page(page, url)
    with browser.another_tab(page) as second:
        open_page(second, url, keep_storage=True)
        second_keys = TO_SAVE_PROMPT.format(lot=OTHER_LOT)
        key_events.press_keys(second, second_keys)
        settle(second)

        first_keys = TO_SAVE_PROMPT.format(lot=FAILURE_TIME_LOT) + "LOTTAB1<enter>"
        run_checkpoints(page, references, "tab 1 saves LOTTAB1", [first_keys], failures_dir)

        # Tab 2 listed the folder before LOTTAB1 was there; its save of that
        # name is still refused, and it goes on to LOTTAB2. The runner's
        # folder holds LOTTAB1 from the start: the pictures after the save
        # are alike.
        tab1_source = os.path.join(scratch_dir, "LOTTAB1")
        with open(tab1_source, "wb") as file:
            file.write(saved_bytes(references, FAILURE_TIME_LOT))
        key_events.press_keys(second, "LOTTAB1<enter>")
        settle(second)
        run_checkpoints(second, references, "tab 2 saves LOTTAB2 after the refusal",
                        ["LOTTAB2<enter>"], failures_dir,
                        extra_files=[(tab1_source, "LOTTAB1")], keys_before=second_keys +
                        "LOTTAB1<enter>")

        expected = {"LOTTAB1": saved_bytes(references, FAILURE_TIME_LOT),
                    "LOTTAB2": saved_bytes(references, OTHER_LOT)}
        for tab_name, tab in (("tab 1", page), ("tab 2", second)):
            browser.wait_until(lambda: {"LOTTAB1", "LOTTAB2"} <= set(file_list(tab)), LIMIT_S,
                               "both lots in the list of " + tab_name)
        with browser.another_tab(page) as third:
            open_page(third, url, keep_storage=True)
            held = stored_files(third)
            for name, data in expected.items():
                if held.get(name) != data:
                    raise CaseFailed("storage's %s is not the lot its tab saved" % name)
            if not {"LOTTAB1", "LOTTAB2"} <= set(file_list(third)):
                raise CaseFailed("a new tab lists %s" % file_list(third))

        # The program's own listing in tab 1, which saved before tab 2 did,
        # shows LOTTAB2 as the runner's folder with both files does.
        tab2_source = os.path.join(scratch_dir, "LOTTAB2")
        with open(tab2_source, "wb") as file:
            file.write(expected["LOTTAB2"])
        run_checkpoints(page, references, "tab 1 lists both lots", ["<enter><up><enter>"],
                        failures_dir, extra_files=[(tab2_source, "LOTTAB2")],
                        keys_before=first_keys, region=LAST_LISTING_NAMES)


CASES = [("two tabs: each save keeps its own lot, a name saved meanwhile is refused",
          two_tabs_keep_both_lots)]
