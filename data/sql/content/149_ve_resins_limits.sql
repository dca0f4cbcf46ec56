-- Limits of the demineralization resins-and-regenerants page that the catalogue did not hold
-- yet. The check (module type "VEC") takes them over with the rest of the demineralization
-- settings.
--
-- Safety factor of a resin's operating capacity: never below 1 (a factor below would design for
-- more capacity than the resin gives); 1.1 where nothing else is known.
-- Requested end point of the line behind a strong-base anion (resistivity, the reciprocal of the
-- conductivity range 0.1 to 20 uS/cm that the catalogue already gives): 0.05 to 10 MOhm cm.
-- Requested silica behind the anion step: 1 to 1000 ppb SiO2 (a well regenerated strong-base
-- resin leaves 5 to 50 ppb).
-- Polished water, behind a polisher or a multistep vessel: 0.055 uS/cm (pure water at 25 degC)
-- to 10 uS/cm, and as resistivity 0.1 to 18.2 MOhm cm.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VE', '-', '-', '-', 'sf.init', 'double', '', '1.1', '', 1.0, 2.0),
  ('VE', '-', '-', '-', 'wqws.limit', 'double', 'MOhm cm', '0.2', '', 0.05, 10.0),
  ('VE', '-', '-', '-', 'wqsio2.limit', 'double', 'ppb', '20', '', 1.0, 1000.0),
  ('VE', '-', '-', '-', 'wqlf.limit.pol', 'double', 'uS/cm', '0.1', '', 0.055, 10.0),
  ('VE', '-', '-', '-', 'wqws.limit.pol', 'double', 'MOhm cm', '10', '', 0.1, 18.2);
