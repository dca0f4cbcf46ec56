-- Project database schema (the template every user's project database is copied from).
--
-- Declared types decide the kind a value loads as: INTEGER -> 32-bit integer,
-- REAL -> real, TEXT -> text, BLOB -> bytes.
--
-- folderclosure is the transitive closure of folders.fparent and is kept by the triggers
-- below; the library only ever writes folders. For every folder f it holds (f, f, 0) and,
-- for every row (a, parent(f), d), the row (a, f, d + 1); nothing else.

CREATE TABLE user_params (
    pname  TEXT PRIMARY KEY,
    ptype  TEXT,
    pvalue TEXT
);

CREATE TABLE projects (
    pid         INTEGER PRIMARY KEY,
    mtype       TEXT,
    mversion    INTEGER,
    dversion    INTEGER,
    moddate     TEXT,
    prjuuid     TEXT,
    prjno       TEXT,
    prjdate     TEXT,
    prjtitle    TEXT,
    prjsubtitle TEXT,
    prjagent    TEXT,
    prjstate    TEXT
);

CREATE TABLE project_data (
    pid     INTEGER PRIMARY KEY,
    prjdata BLOB
);

CREATE TABLE meta_projects (
    pid         INTEGER PRIMARY KEY,
    dversion    INTEGER,
    moddate     TEXT,
    prjuuid     TEXT,
    prjno       TEXT,
    prjdate     TEXT,
    prjtitle    TEXT,
    prjsubtitle TEXT,
    prjagent    TEXT,
    prjstate    TEXT
);
CREATE INDEX ix_meta_projects_uuid ON meta_projects (prjuuid);

CREATE TABLE meta_project_data (
    pid     INTEGER PRIMARY KEY,
    prjdata BLOB
);

CREATE TABLE folders (
    fid     INTEGER PRIMARY KEY,
    fname   TEXT,
    fparent INTEGER
);

CREATE TABLE folderclosure (
    ancestor   INTEGER NOT NULL,
    descendant INTEGER NOT NULL,
    distance   INTEGER NOT NULL,
    PRIMARY KEY (ancestor, descendant)
);
CREATE INDEX ix_folderclosure_descendant ON folderclosure (descendant);

CREATE TABLE folderprojects (
    fid INTEGER NOT NULL,
    pid INTEGER NOT NULL,
    PRIMARY KEY (fid, pid)
);

CREATE TABLE foldertools (
    fid INTEGER NOT NULL,
    tid INTEGER NOT NULL,
    PRIMARY KEY (fid, tid)
);

CREATE TABLE tools (
    tid       INTEGER PRIMARY KEY,
    toolkey   TEXT,
    filename  TEXT,
    tooltype  TEXT,
    title     TEXT,
    checksum  TEXT,
    workdir   TEXT,
    params    TEXT,
    iconfile  TEXT,
    iconindex INTEGER
);

-- The compound's identifier is SQLite's own rowid.
CREATE TABLE user_compounds (
    baseElement       TEXT,
    name              TEXT,
    formula           TEXT,
    pka               REAL,
    valency           INTEGER,
    oxidationNrCommon INTEGER,
    conjugate         INTEGER,
    ionicCharge       INTEGER,
    category          TEXT
);
CREATE INDEX ix_user_compounds_name ON user_compounds (name, formula);

CREATE TABLE conversionrates (
    currency TEXT PRIMARY KEY,
    convrate REAL
);

CREATE TABLE user_waterlibcategories (
    id        INTEGER PRIMARY KEY,
    category  TEXT,
    userEntry INTEGER
);

CREATE TABLE user_waterlibcountries (
    id        INTEGER PRIMARY KEY,
    category  INTEGER,
    country   TEXT,
    userEntry INTEGER
);

CREATE TABLE user_waterlibwaters (
    id        INTEGER PRIMARY KEY,
    category  INTEGER,
    country   INTEGER,
    place     TEXT,
    name      TEXT,
    userEntry INTEGER
);

CREATE TABLE user_waterlibattr (
    water INTEGER NOT NULL,
    name  TEXT NOT NULL,
    label TEXT,
    value TEXT,
    unit  TEXT,
    PRIMARY KEY (water, name)
);

-- Folder closure -------------------------------------------------------------------------------

CREATE TRIGGER folders_closure_insert AFTER INSERT ON folders
BEGIN
    INSERT INTO folderclosure (ancestor, descendant, distance)
        SELECT ancestor, NEW.fid, distance + 1
        FROM folderclosure
        WHERE descendant = NEW.fparent AND NEW.fparent IS NOT NEW.fid;
    INSERT INTO folderclosure (ancestor, descendant, distance) VALUES (NEW.fid, NEW.fid, 0);
END;

-- A folder may not become a child of itself or of a folder below it: that would make the
-- parent relation a cycle.
CREATE TRIGGER folders_closure_no_cycle BEFORE UPDATE OF fparent ON folders
WHEN NEW.fparent IN (SELECT descendant FROM folderclosure WHERE ancestor = OLD.fid)
BEGIN
    SELECT RAISE(ABORT, 'A folder cannot be moved below itself.');
END;

CREATE TRIGGER folders_closure_move AFTER UPDATE OF fparent ON folders
WHEN OLD.fparent IS NOT NEW.fparent
BEGIN
    -- Detach the subtree from the ancestors of its old place ...
    DELETE FROM folderclosure
        WHERE descendant IN (SELECT descendant FROM folderclosure WHERE ancestor = NEW.fid)
          AND ancestor NOT IN (SELECT descendant FROM folderclosure WHERE ancestor = NEW.fid);
    -- ... and attach it below the ancestors of the new parent.
    INSERT INTO folderclosure (ancestor, descendant, distance)
        SELECT sup.ancestor, sub.descendant, sup.distance + sub.distance + 1
        FROM folderclosure sup, folderclosure sub
        WHERE sup.descendant = NEW.fparent AND sub.ancestor = NEW.fid;
END;

-- A deleted folder's rows go, and with them the paths of the folders below it through it.
CREATE TRIGGER folders_closure_delete AFTER DELETE ON folders
BEGIN
    DELETE FROM folderclosure
        WHERE descendant IN (SELECT descendant FROM folderclosure WHERE ancestor = OLD.fid)
          AND ancestor IN (SELECT ancestor FROM folderclosure WHERE descendant = OLD.fid);
END;
