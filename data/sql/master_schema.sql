-- Master catalogue schema.
--
-- Every table and column that the catalogue lookups of vndb read. The declared type of a
-- column decides the kind a value loads as: INTEGER -> 32-bit integer, REAL -> real,
-- TEXT -> text, BLOB -> bytes. Keep numbers that a lookup reads as text (settings values,
-- global parameter values) in TEXT columns, and integer flags in INTEGER columns
-- (a flag is true exactly when it holds 1).
--
-- The text "-" in a key column means "general"/"any"; status "N" marks a row that is not
-- offered and "D" a default row.
--
-- The unique indexes (ux_*) guard the keys under which a lookup expects exactly one row:
-- a duplicate there would silently read as "not found".

PRAGMA foreign_keys = OFF;

-- Water chemistry -------------------------------------------------------------------------

CREATE TABLE ions (
    ionid      TEXT NOT NULL,
    ionkind    TEXT NOT NULL,
    valency    REAL NOT NULL,
    meqlconv   REAL NOT NULL,
    molweight  REAL NOT NULL,
    condcoef   REAL NOT NULL,
    ionname    TEXT NOT NULL,
    ionxml     TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_ions ON ions (ionid);

CREATE TABLE ionpassages (
    mtype       TEXT NOT NULL,
    elementname TEXT NOT NULL,   -- membrane element type, "-" for the generic coefficients
    ionid       TEXT NOT NULL,
    ipc         REAL NOT NULL
);
CREATE UNIQUE INDEX ux_ionpassages ON ionpassages (mtype, elementname, ionid);

CREATE TABLE periodicsystem (
    element          TEXT NOT NULL,
    name             TEXT NOT NULL,
    atomicmass       REAL NOT NULL,
    atomicnumber     INTEGER NOT NULL,
    class            TEXT NOT NULL,
    electronconfig   TEXT NOT NULL,
    group1           INTEGER NOT NULL,
    group2           TEXT NOT NULL,
    period           INTEGER NOT NULL,
    state            TEXT NOT NULL,
    oxidationnumbers TEXT NOT NULL,
    oxnumbercommon   INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_periodicsystem ON periodicsystem (element);

CREATE TABLE unitsets (
    unitset TEXT NOT NULL,
    unit    TEXT NOT NULL
);

-- Liquids and feed mediums ----------------------------------------------------------------

-- rowid (SQLite's own row id) is the medium's number for the lookup by number.
CREATE TABLE feedmediums (
    mtype   TEXT NOT NULL,
    id      TEXT NOT NULL,
    name    TEXT NOT NULL,
    tempmin REAL NOT NULL,
    tempmax REAL NOT NULL,
    density REAL NOT NULL
);
CREATE UNIQUE INDEX ux_feedmediums ON feedmediums (id);

CREATE TABLE inputmodetofeedmedium (
    mtype     TEXT NOT NULL,
    inputmode TEXT NOT NULL,
    medium    TEXT NOT NULL      -- feedmediums.id
);

CREATE TABLE liquidsettings (
    mtype      TEXT NOT NULL,
    liquidtype INTEGER NOT NULL,
    name       TEXT NOT NULL,
    type       TEXT NOT NULL,
    unit       TEXT NOT NULL,
    defaultval TEXT NOT NULL,
    range      TEXT NOT NULL,
    minval     REAL NOT NULL,
    maxval     REAL NOT NULL
);
CREATE UNIQUE INDEX ux_liquidsettings ON liquidsettings (mtype, liquidtype, name);

CREATE TABLE liquidtypes (
    id         INTEGER NOT NULL,
    liquidtype TEXT NOT NULL
);

CREATE TABLE brixtoviscosity (
    brix        REAL NOT NULL,
    temperature REAL NOT NULL,
    viscosity   REAL NOT NULL
);

-- Formulas, tables of points, multivariate functions ----------------------------------------

CREATE TABLE functions (
    mtype   TEXT NOT NULL,
    fname   TEXT NOT NULL,
    ftype   TEXT NOT NULL,       -- "LOOKUP" for a table of points in tabulars, else a formula
    xparam  TEXT NOT NULL,
    xminval REAL NOT NULL,
    xmaxval REAL NOT NULL,
    formula TEXT NOT NULL,
    a0 REAL NOT NULL DEFAULT 0, a1 REAL NOT NULL DEFAULT 0, a2 REAL NOT NULL DEFAULT 0,
    a3 REAL NOT NULL DEFAULT 0, a4 REAL NOT NULL DEFAULT 0, a5 REAL NOT NULL DEFAULT 0,
    a6 REAL NOT NULL DEFAULT 0, a7 REAL NOT NULL DEFAULT 0, a8 REAL NOT NULL DEFAULT 0,
    a9 REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_functions ON functions (mtype, fname);

CREATE TABLE formulas2 (
    mtype     TEXT NOT NULL,
    processid TEXT NOT NULL,
    resin     TEXT NOT NULL,
    regId     TEXT NOT NULL,
    fname     TEXT NOT NULL,     -- the composite quantity, e.g. "nk"
    fseqno    INTEGER NOT NULL,
    frefname  TEXT NOT NULL      -- functions.fname of one factor
);

CREATE TABLE tabulars (
    mtype  TEXT NOT NULL,
    tname  TEXT NOT NULL,
    refid  TEXT NOT NULL,
    tseqno INTEGER NOT NULL,
    xval   REAL NOT NULL,
    yval   REAL NOT NULL
);
CREATE UNIQUE INDEX ux_tabulars ON tabulars (mtype, tname, refid, tseqno);

CREATE TABLE mvfunctions (
    mvfname TEXT NOT NULL,
    mtype   TEXT NOT NULL,
    xparam  TEXT NOT NULL,
    p1name  TEXT NOT NULL,
    p2name  TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_mvfunctions ON mvfunctions (mtype, mvfname);

CREATE TABLE mvgridfuncs (
    mvfname TEXT NOT NULL,
    mtype   TEXT NOT NULL,
    p1seqno INTEGER NOT NULL,
    p2seqno INTEGER NOT NULL,
    fname   TEXT NOT NULL
);

CREATE TABLE mvgridpoints (
    mtype   TEXT NOT NULL,
    mvfname TEXT NOT NULL,
    pname   TEXT NOT NULL,
    pseqno  INTEGER NOT NULL,
    pvalue  REAL NOT NULL
);

CREATE TABLE bedexpansion (
    resin   TEXT NOT NULL,
    formula TEXT NOT NULL,
    a0      REAL NOT NULL,
    a1      REAL NOT NULL
);
CREATE UNIQUE INDEX ux_bedexpansion ON bedexpansion (resin);

-- Settings ---------------------------------------------------------------------------------

CREATE TABLE settings (
    mtype     TEXT NOT NULL,
    processid TEXT NOT NULL,
    resin     TEXT NOT NULL,     -- resin or membrane element name, "-" when not resin specific
    regid     TEXT NOT NULL,
    vname     TEXT NOT NULL,
    vtype     TEXT NOT NULL,
    vunit     TEXT NOT NULL,
    vdefault  TEXT NOT NULL,     -- numbers as text with "." as decimal point
    vrange    TEXT NOT NULL,
    vminval   REAL NOT NULL,
    vmaxval   REAL NOT NULL
);
CREATE UNIQUE INDEX ux_settings ON settings (mtype, processid, resin, regid, vname);

CREATE TABLE settings_extended (
    mtype       TEXT NOT NULL,
    arrangement TEXT NOT NULL,
    processid   TEXT NOT NULL,
    layered     TEXT NOT NULL,   -- "true" or "false"
    resin       TEXT NOT NULL,
    regid       TEXT NOT NULL,
    vname       TEXT NOT NULL,
    vtype       TEXT NOT NULL,
    vunit       TEXT NOT NULL,
    vdefault    TEXT NOT NULL,
    vrange      TEXT NOT NULL,
    vminval     REAL NOT NULL,
    vmaxval     REAL NOT NULL
);
CREATE UNIQUE INDEX ux_settings_extended
    ON settings_extended (mtype, arrangement, processid, layered, resin, regid, vname);

-- Resins, regenerants, conditioners --------------------------------------------------------

CREATE TABLE resins (
    mtype     TEXT NOT NULL,
    processid TEXT NOT NULL,
    resin     TEXT NOT NULL,
    resinkind TEXT NOT NULL,
    resintype TEXT NOT NULL,
    rseqno    INTEGER NOT NULL,
    status    TEXT NOT NULL
);
-- A resin is offered once per module, process and kind of position: a check lists the cation
-- resins of its polisher again under the kind "P".
CREATE UNIQUE INDEX ux_resins ON resins (mtype, processid, resin, resinkind);

CREATE TABLE resinconfigurations (
    mtype    TEXT NOT NULL,
    steptype TEXT NOT NULL,
    id       TEXT NOT NULL
);

CREATE TABLE regenerants (
    mtype   TEXT NOT NULL,
    regid   TEXT NOT NULL,
    regkind TEXT NOT NULL,
    regmol  REAL NOT NULL,
    regname TEXT NOT NULL,
    regxml  TEXT NOT NULL,
    status  TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_regenerants ON regenerants (mtype, regid);

CREATE TABLE conditioners (
    mtype    TEXT NOT NULL,
    condid   TEXT NOT NULL,
    condkind TEXT NOT NULL,
    regkind  TEXT NOT NULL,
    regmol   REAL NOT NULL,
    regname  TEXT NOT NULL,
    regxml   TEXT NOT NULL,
    status   TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_conditioners ON conditioners (mtype, condid);

CREATE TABLE mixedregensconcentrations (
    mtype TEXT NOT NULL,
    regid TEXT NOT NULL,
    id    TEXT NOT NULL,
    label TEXT NOT NULL,
    conc1 REAL NOT NULL,
    conc2 REAL NOT NULL
);
CREATE UNIQUE INDEX ux_mixedregensconcentrations ON mixedregensconcentrations (mtype, regid, id);

-- Regeneration sequences ---------------------------------------------------------------------

CREATE TABLE backwashmediums (
    mtype  TEXT NOT NULL,
    id     TEXT NOT NULL,
    label  TEXT NOT NULL,
    status TEXT NOT NULL
);

CREATE TABLE regseqtypes (
    mtype                TEXT NOT NULL,
    id                   TEXT NOT NULL,
    label                TEXT NOT NULL,
    velocityinputallowed INTEGER NOT NULL,
    timeinputallowed     INTEGER NOT NULL,
    status               TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_regseqtypes ON regseqtypes (mtype, id);

CREATE TABLE regseqdirections (
    mtype  TEXT NOT NULL,
    id     TEXT NOT NULL,
    label  TEXT NOT NULL,
    status TEXT NOT NULL
);

CREATE TABLE regseqmediums (
    mtype  TEXT NOT NULL,
    id     TEXT NOT NULL,
    label  TEXT NOT NULL,
    medium TEXT NOT NULL,
    status TEXT NOT NULL,
    seqno  INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_regseqmediums ON regseqmediums (mtype, id);

CREATE TABLE regseqtypetomediums (
    mtype      TEXT NOT NULL,
    regseqtype TEXT NOT NULL,    -- regseqtypes.id
    medium     TEXT NOT NULL     -- regseqmediums.id
);

-- Application configuration, attributes, samples -----------------------------------------

CREATE TABLE applicationconfigurationoptions (
    mtype         TEXT NOT NULL,
    arrangement   TEXT NOT NULL,
    applicationid INTEGER NOT NULL,
    config        TEXT NOT NULL   -- "SAC", "WAC", "WAC/SAC", "WAC-SAC", "SBA", "WBA", "WBA/SBA", "WBA-SBA"
);

CREATE TABLE applicationsettings (
    mtype         TEXT NOT NULL,
    applicationid INTEGER NOT NULL,
    steptype      TEXT NOT NULL,
    name          TEXT NOT NULL,
    defaultvalue  TEXT NOT NULL
);

CREATE TABLE applicationtypes (
    mtype           TEXT NOT NULL,
    id              INTEGER NOT NULL,
    applicationtype TEXT NOT NULL
);

CREATE TABLE arrangementtypes (
    mtype TEXT NOT NULL,
    id    TEXT NOT NULL
);

CREATE TABLE attributes (
    mtype    TEXT NOT NULL,
    vclass   TEXT NOT NULL,
    vname    TEXT NOT NULL,
    vtype    TEXT NOT NULL,
    vunit    TEXT NOT NULL,
    vdefault TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_attributes ON attributes (mtype, vclass, vname);

CREATE TABLE projectsamples (
    id      TEXT NOT NULL,       -- 'DEFAULT_SAMPLES'
    content BLOB NOT NULL
);
CREATE UNIQUE INDEX ux_projectsamples ON projectsamples (id);

-- Installation -------------------------------------------------------------------------------

CREATE TABLE global_params (
    pname  TEXT NOT NULL,        -- e.g. 'zuvuvuz.buildno', 'master_version'
    ptype  TEXT NOT NULL,
    pvalue TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_global_params ON global_params (pname);

CREATE TABLE checksums (
    mtype     TEXT NOT NULL,
    filegroup TEXT NOT NULL,
    filename  TEXT NOT NULL,
    checksum  TEXT NOT NULL
);

CREATE TABLE scripts (
    pkgname TEXT NOT NULL,       -- 'dbupgrade' followed by a number
    pkgbody TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_scripts ON scripts (pkgname);

CREATE TABLE modules (
    mtype       TEXT NOT NULL,
    mfile       TEXT NOT NULL,   -- library file name without extension
    selectable  TEXT NOT NULL,   -- 'Y' when offered for new projects
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_modules ON modules (mtype);

CREATE TABLE modulenames (
    mtype       TEXT NOT NULL,
    shorthandle TEXT NOT NULL,
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_modulenames ON modulenames (mtype);

-- Regional lists -----------------------------------------------------------------------------

CREATE TABLE available_languages (
    l_short      TEXT NOT NULL,
    lcid         TEXT NOT NULL,
    name_english TEXT NOT NULL,
    dir          TEXT NOT NULL
);

CREATE TABLE languages (
    lc2  TEXT NOT NULL,
    name TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_languages ON languages (lc2);

CREATE TABLE countries (
    cc2  TEXT NOT NULL,
    name TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_countries ON countries (cc2);

CREATE TABLE currencies (
    currency TEXT NOT NULL,
    name     TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_currencies ON currencies (currency);

CREATE TABLE locales (
    lcid         TEXT NOT NULL,
    lversion     INTEGER NOT NULL,
    selectable   TEXT NOT NULL,
    printable    TEXT NOT NULL,
    direction    TEXT NOT NULL,
    fonttype     TEXT NOT NULL,
    fontfamily   TEXT NOT NULL,
    name_english TEXT NOT NULL,
    name_native  TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_locales ON locales (lcid);

-- Run comparison ------------------------------------------------------------------------------

CREATE TABLE cmp_attributes (
    mtype       TEXT NOT NULL,
    attrid      INTEGER NOT NULL,
    attrname    TEXT NOT NULL,
    attrtype    TEXT NOT NULL,
    attrunit    TEXT NOT NULL,
    passid      INTEGER NOT NULL,
    streamid    INTEGER NOT NULL,
    seqno       INTEGER NOT NULL,
    nodeid      INTEGER NOT NULL,
    status      TEXT NOT NULL,
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_cmp_attributes ON cmp_attributes (mtype, attrid);

CREATE TABLE cmp_attributetree (
    mtype       TEXT NOT NULL,
    nodeid      INTEGER NOT NULL,
    parentid    INTEGER NOT NULL,
    nodelevel   INTEGER NOT NULL,
    haschildren INTEGER NOT NULL,
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_cmp_attributetree ON cmp_attributetree (mtype, nodeid);

-- Graphics -------------------------------------------------------------------------------------

CREATE TABLE graphics (
    mtype    TEXT NOT NULL,
    id       TEXT NOT NULL,
    filename TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_graphics ON graphics (mtype, id);

CREATE TABLE graphicsconfigs (
    mtype       TEXT NOT NULL,
    configid    TEXT NOT NULL,
    textid      TEXT NOT NULL,
    type        TEXT NOT NULL,   -- 'T_DETAIL' or 'T_DETAIL_REPLACE'
    value       TEXT NOT NULL,
    precision   INTEGER NOT NULL,
    displayUnit INTEGER NOT NULL,
    liquid      INTEGER NOT NULL,
    step        INTEGER NOT NULL,
    filter      INTEGER NOT NULL,
    compartment INTEGER NOT NULL,
    component   INTEGER NOT NULL
);

CREATE TABLE graphics_txt_replacements (
    id   TEXT NOT NULL,
    text TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_graphics_txt_replacements ON graphics_txt_replacements (id);

-- Processes ------------------------------------------------------------------------------------

CREATE TABLE processes (
    mtype       TEXT NOT NULL,
    processid   TEXT NOT NULL,
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_processes ON processes (mtype, processid);

CREATE TABLE processconfigs (
    mtype      TEXT NOT NULL,
    processid  TEXT NOT NULL,
    configId   TEXT NOT NULL,
    steptype   TEXT NOT NULL,
    liquidtype TEXT NOT NULL,    -- "-" for every liquid type
    pcseqno    INTEGER NOT NULL
);

CREATE TABLE processoptions (
    mtype        TEXT NOT NULL,
    processid    TEXT NOT NULL,
    config       TEXT NOT NULL,
    optionid     TEXT NOT NULL,
    allowed      INTEGER NOT NULL,
    changeable   INTEGER NOT NULL,
    defaultvalue INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_processoptions ON processoptions (mtype, processid, config, optionid);

-- Membranes -----------------------------------------------------------------------------------

-- Nominal element data are settings rows (resin = element name, processid and regid "-").
CREATE TABLE membranes (
    mtype       TEXT NOT NULL,
    elementname TEXT NOT NULL,
    elementtype TEXT NOT NULL,
    status      TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_membranes ON membranes (mtype, elementname);

CREATE TABLE membrane_element_mapping (
    mtype   TEXT NOT NULL,
    element TEXT NOT NULL,
    mapping TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_membrane_element_mapping ON membrane_element_mapping (mtype, element);

-- Mediums and organics ------------------------------------------------------------------------

CREATE TABLE mediums (
    mtype   TEXT NOT NULL,
    ionid1  TEXT NOT NULL,
    medium1 TEXT NOT NULL,
    ionid2  TEXT NOT NULL,
    medium2 TEXT NOT NULL,
    mseqno  INTEGER NOT NULL,
    kbvalue REAL NOT NULL
);

CREATE TABLE organics (
    mtype TEXT NOT NULL,
    id    TEXT NOT NULL,
    name  TEXT NOT NULL,
    seqno INTEGER NOT NULL
);

-- Reports and messages ------------------------------------------------------------------------

CREATE TABLE reports (
    mtype      TEXT NOT NULL,
    reportid   INTEGER NOT NULL,
    reportname TEXT NOT NULL,
    xsltfile   TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_reports ON reports (mtype, reportid);

CREATE TABLE pagelist (
    mtype     TEXT NOT NULL,
    reportid  INTEGER NOT NULL,
    pageseq   INTEGER NOT NULL,
    pagestate INTEGER NOT NULL,
    pagemask  INTEGER NOT NULL,
    optional  INTEGER NOT NULL,
    pagetitle TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_pagelist ON pagelist (mtype, reportid, pageseq);

CREATE TABLE messages (
    mtype   TEXT NOT NULL,
    msgid   INTEGER NOT NULL,
    msgtext TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_messages ON messages (mtype, msgid);

-- Units and water types -----------------------------------------------------------------------

CREATE TABLE unitsystems (
    id    TEXT NOT NULL,
    label TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_unitsystems ON unitsystems (id);

CREATE TABLE units (
    utsid   TEXT NOT NULL,
    unitid  TEXT NOT NULL,
    unit    TEXT NOT NULL,
    factor  REAL NOT NULL,
    summand REAL NOT NULL,
    unitxml TEXT NOT NULL
);

CREATE TABLE watertypes (
    watertype   TEXT NOT NULL,
    status      TEXT NOT NULL,
    description TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_watertypes ON watertypes (watertype);

CREATE TABLE watertypemapping (
    mtype     TEXT NOT NULL,
    watertype TEXT NOT NULL,
    seqno     INTEGER NOT NULL
);

-- What-if tables ------------------------------------------------------------------------------

-- rowid (SQLite's own row id) orders the rows of a what-if table.
CREATE TABLE whatiftables (
    mtype     TEXT NOT NULL,
    tablename TEXT NOT NULL,
    detail1   INTEGER NOT NULL,  -- whatifdetails.id
    detail2   INTEGER NOT NULL   -- whatifdetails.id
);

CREATE TABLE whatifdetails (
    mtype     TEXT NOT NULL,
    id        INTEGER NOT NULL,
    label     TEXT NOT NULL,
    detail    TEXT NOT NULL,
    liquidid  INTEGER NOT NULL,
    stepid    INTEGER NOT NULL,
    filterid  INTEGER NOT NULL,
    compartid INTEGER NOT NULL,
    compid    INTEGER NOT NULL,
    type      TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_whatifdetails ON whatifdetails (mtype, id);

-- Product information -------------------------------------------------------------------------

-- Application tree as a nested set: the nodes below p have lvisit in [p.lvisit, p.rvisit].
CREATE TABLE prodivo (
    nodeid      INTEGER NOT NULL,
    parentid    INTEGER NOT NULL,
    nodelevel   INTEGER NOT NULL,
    lvisit      INTEGER NOT NULL,
    rvisit      INTEGER NOT NULL,
    application TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_prodivo ON prodivo (nodeid);

CREATE TABLE productinfo (
    prodid   TEXT NOT NULL,      -- decimal digits: also read as a number
    prodname TEXT NOT NULL,
    prodtype TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_productinfo ON productinfo (prodid);

CREATE TABLE productuse (
    prodid  TEXT NOT NULL,       -- productinfo.prodid
    produse INTEGER NOT NULL     -- prodivo.nodeid
);

CREATE TABLE competitor_products (
    cpsupplier TEXT NOT NULL,
    cpname     TEXT NOT NULL
);

CREATE TABLE competitor_to_qpt_products (
    cpsupplier   TEXT NOT NULL,
    cpname       TEXT NOT NULL,
    qptproductid TEXT NOT NULL,  -- productinfo.prodid
    equivalent   TEXT NOT NULL
);

-- Ultrafiltration -----------------------------------------------------------------------------

CREATE TABLE chemicals (
    id    TEXT NOT NULL,
    mtype TEXT NOT NULL,
    name  TEXT NOT NULL,
    ctype TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_chemicals ON chemicals (id);

CREATE TABLE chemicalcaracteristics (
    id                              TEXT NOT NULL,   -- chemicals.id
    concentrationAsDeliveredProzent REAL NOT NULL,
    concentrationAsDelivered        REAL NOT NULL,
    concentrationAsApplied          REAL NOT NULL,
    density                         REAL NOT NULL
);
CREATE UNIQUE INDEX ux_chemicalcaracteristics ON chemicalcaracteristics (id);

CREATE TABLE chemicaldisplaynames (
    id                TEXT NOT NULL,                 -- chemicals.id
    displayname       TEXT NOT NULL,
    displayname_short TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_chemicaldisplaynames ON chemicaldisplaynames (displayname);

-- A band holds the quality values v with quality_min <= v < quality_max.
CREATE TABLE ufmaintenancecleaningfrequency (
    watertype         TEXT NOT NULL,
    quality_min       REAL NOT NULL,
    quality_max       REAL NOT NULL,
    acidfrequency     REAL NOT NULL,
    basicfrequency    REAL NOT NULL,
    chlorinefrequency REAL NOT NULL
);

-- Water library -------------------------------------------------------------------------------

CREATE TABLE waterlibcategories (
    id        INTEGER PRIMARY KEY,
    category  TEXT NOT NULL,
    userEntry INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE waterlibcountries (
    id        INTEGER PRIMARY KEY,
    category  INTEGER NOT NULL,
    country   TEXT NOT NULL,
    userEntry INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE waterlibwaters (
    id        INTEGER PRIMARY KEY,
    category  INTEGER NOT NULL,
    country   INTEGER NOT NULL,  -- waterlibcountries.id
    place     TEXT NOT NULL,
    name      TEXT NOT NULL,
    userEntry INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE waterlibattr (
    water INTEGER NOT NULL,      -- waterlibwaters.id
    name  TEXT NOT NULL,         -- detail path, e.g. 'liquid/ph'
    label TEXT NOT NULL,
    value TEXT NOT NULL,
    unit  TEXT NOT NULL
);
CREATE UNIQUE INDEX ux_waterlibattr ON waterlibattr (water, name);
