# Makes the shipped database from its SQL text: make-database.py SQL OUTPUT. A new file each time,
# so a build never keeps rows of an older text.
import os
import sqlite3
import sys

sql_path, output = sys.argv[1], sys.argv[2]
os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
if os.path.exists(output):
    os.remove(output)
with open(sql_path, encoding="utf-8") as text:
    script = text.read()
connection = sqlite3.connect(output)
try:
    connection.executescript(script)
    connection.commit()
finally:
    connection.close()
