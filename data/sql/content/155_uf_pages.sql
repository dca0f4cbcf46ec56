-- The pages of the ultrafiltration reports as their style sheets print them: the design water
-- the design reads, the design, backwash, maintenance cleaning and the plant overview (the
-- module calculates no costs).
UPDATE pagelist SET pagetitle = 'Design water' WHERE mtype = 'UF' AND pagemask = 2;
UPDATE pagelist SET pagetitle = 'Design' WHERE mtype = 'UF' AND pagemask = 4;
UPDATE pagelist SET pagetitle = 'Backwash' WHERE mtype = 'UF' AND pagemask = 8;
UPDATE pagelist SET pagetitle = 'Maintenance cleaning' WHERE mtype = 'UF' AND pagemask = 16;
UPDATE pagelist SET pagetitle = 'Overview' WHERE mtype = 'UF' AND pagemask = 32;
INSERT INTO pagelist (mtype, reportid, pageseq, pagestate, pagemask, optional, pagetitle)
SELECT 'UF', 2, 3, 1, 4, 1, 'Design'
WHERE NOT EXISTS (SELECT 1 FROM pagelist WHERE mtype = 'UF' AND reportid = 2 AND pagemask = 4);
