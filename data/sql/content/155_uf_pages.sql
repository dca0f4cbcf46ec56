-- Ultrafiltration pages: the details the water analysis pages show beside the analysis itself.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('UF', 'liquid', 'sampling.date', 'date', '', '');
