-- Limits of the demineralization plant page that the catalogue did not hold yet. The check
-- (module type "VEC") takes them over with the rest of the demineralization settings.
--
-- Wall thickness of a steel vessel: 2 to 50 mm, 6 mm where nothing is known. Cross flow
-- velocity of a polisher: polishers carry little load and run faster than the main line, 5 to
-- 60 m/h. Initial overrun of the weak resin of a compound step: up to the strong resin's own
-- capacity again (100 %). Specific silica load of a strong-base resin: above 4 g SiO2 per litre
-- the silica breaks through early. Fouling index (organic load against the resin's anion
-- capacity): gel resins of type 1 foul first, macroporous and weak-base resins take more.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VE', '-', '-', '-', 'ds.limit', 'double', 'mm', '6', '', 2.0, 50.0),
  ('VE', '-', '-', '-', 'v.max.limit.pol', 'double', 'm/h', '40', '', 5.0, 60.0),
  ('VE', '-', '-', '-', 'overrun.limit', 'double', '%', '50', '', 0.0, 100.0),
  ('VE', '-', '-', '-', 'sio2spec.limit2', 'double', 'g/l', '4', '', 0.0, 10.0),
  ('VE', '-', '-', '-', 'fouling.limit', 'double', '', '2', '', 0.0, 10.0),
  ('VE', '-', 'WBA macro 1', '-', 'fouling.limit', 'double', '', '3', '', 0.0, 10.0),
  ('VE', '-', 'SBA type 1 gel 1', '-', 'fouling.limit', 'double', '', '1.5', '', 0.0, 10.0),
  ('VE', '-', 'SBA type 1 macro 1', '-', 'fouling.limit', 'double', '', '2.5', '', 0.0, 10.0),
  ('VE', '-', 'SBA type 2 gel 1', '-', 'fouling.limit', 'double', '', '2', '', 0.0, 10.0);
