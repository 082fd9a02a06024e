-- The database shipped with the game, copied once into the documents folder for writing.
CREATE TABLE alliances (number INTEGER PRIMARY KEY, name TEXT NOT NULL, counter_slot INTEGER NOT NULL);
INSERT INTO alliances VALUES (1, 'Northern Alliance', 0), (2, 'Coast League', 1), (3, 'Southern League', 2),
  (4, 'Mountain Pact', 3), (5, 'Island Union', 4), (6, 'Desert Accord', 7), (7, 'River Compact', 9),
  (8, 'Forest Bloc', 6), (9, 'Steppe Circle', 8), (10, 'Delta Union', 5), (11, 'Polar Front', 10);
CREATE TABLE results (played_at TEXT NOT NULL, alliance INTEGER NOT NULL REFERENCES alliances(number), won INTEGER NOT NULL);
