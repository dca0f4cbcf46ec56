-- Chlor-alkali pages: the process the arrangement page offers for the weak-acid cation step, and
-- the permissible end points the resins page shows beside the requested ones.

INSERT INTO processes (mtype, processid, description) VALUES
  ('CA', 'CA', 'Brine purification, lead/lag or merry-go-round');

INSERT INTO processconfigs (mtype, processid, configId, steptype, liquidtype, pcseqno) VALUES
  ('CA', 'CA', 'WAC', 'C', '-', 1);

-- The one resin configuration of the cation step ("arrangement/ca.config.c").
INSERT INTO resinconfigurations (mtype, steptype, id) VALUES
  ('CA', 'C', 'WAC');

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CA', 'step', 'wqcamg.info', 'double', 'ppb', '0'),
  ('CA', 'step', 'wqsr.info', 'double', 'ppb', '0'),
  ('CA', 'step', 'wqba.info', 'double', 'ppb', '0');
