"""The keys that type a notebook, counted by the program's own facts (quorvel-table --facts)."""
import json
import subprocess


def screen_facts(table):
    """The main screen's rows and the notebook's columns, as the table program states them."""
    return json.loads(subprocess.run([table, "--facts"], capture_output=True, check=True).stdout)


def notebook_keys(table, passes):
    """The title's key, then each pass: its entries, Enter alone on the rows of the table's other parameters."""
    rows = [parameter["symbol"] for parameter in screen_facts(table)["parameters"]]
    return "\r" + "".join(entries.get(symbol, "") + "\r" for entries in passes for symbol in rows)
