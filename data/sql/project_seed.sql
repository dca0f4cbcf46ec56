-- Rows the project database template ships with (applied after project_schema.sql).
-- Root folders: 1 holds the project folders (positive ids), -1 the tool folders.
-- Their names are three characters long: the folder trees show paths without the root name.
INSERT INTO folders (fid, fname, fparent) VALUES (1, 'All', 0);
INSERT INTO folders (fid, fname, fparent) VALUES (-1, 'All', 0);
-- New user waters and countries are saved under category 1.
INSERT INTO user_waterlibcategories (id, category, userEntry) VALUES (1, 'User waters', 1);
