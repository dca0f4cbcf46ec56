-- Product information and the units the resin charts show.

-- Viscosity of the liquid of a resin chart, the same in every unit system.
INSERT INTO units (utsid, unitid, unit, factor, summand, unitxml) VALUES
  ('iso', 'cP', 'cP', 1.0, 0.0, 'viscosity'),
  ('us', 'cP', 'cP', 1.0, 0.0, 'viscosity');
