-- Closed-circuit run comparison: the results that runs can be compared by and the tree that
-- groups them. The plant has one pass; its concentrate is the concentrate recirculated at the
-- end of the sequence (stream 3), its permeate stream 4. Status 'D' marks the system default
-- selection. A description's part after "|" is the column's second heading line. The personal
-- default selection is one user setting for both membrane comparisons, so an attribute the
-- reverse-osmosis comparison has too keeps its identifier there; the closed-circuit ones
-- number from 151.
INSERT INTO cmp_attributetree (mtype, nodeid, parentid, nodelevel, haschildren, description) VALUES
  ('VOZI', 1, 0, 0, 0, 'Attributes'),
  ('VOZI', 2, 1, 1, 1, 'System'),
  ('VOZI', 3, 1, 1, 0, 'Pass 1'),
  ('VOZI', 4, 3, 2, 1, 'Design'),
  ('VOZI', 5, 3, 2, 1, 'Closed-circuit sequence'),
  ('VOZI', 6, 3, 2, 1, 'Permeate'),
  ('VOZI', 7, 3, 2, 1, 'Concentrate');

INSERT INTO cmp_attributes (mtype, attrid, attrname, attrtype, attrunit, passid, streamid, seqno, nodeid, status,
                            description) VALUES
  ('VOZI', 1, 'arrangement/pass.count', 'long', '', 0, -1, 10, 2, 'A', 'Passes'),
  ('VOZI', 2, 'arrangement/recovery.rate', 'double', '', 0, -1, 20, 2, 'D', 'System recovery|[%]'),
  ('VOZI', 3, 'project/power.total', 'double', 'kW', 0, -1, 30, 2, 'A', 'Total power'),
  ('VOZI', 4, 'project/power.consumpt', 'double', 'kWh/m3', 0, -1, 40, 2, 'D', 'Specific energy'),
  ('VOZI', 5, 'project/msg.flags.1', 's.warn', '', 0, -1, 50, 2, 'D', 'Messages'),
  ('VOZI', 101, 'pass/element.type', 'string', '', 1, -1, 60, 4, 'D', 'Element type'),
  ('VOZI', 151, 'stage/vessel.count', 'long', '', 1, -1, 70, 4, 'D', 'Pressure vessels'),
  ('VOZI', 152, 'stage/element.count', 'long', '', 1, -1, 80, 4, 'A', 'Elements|per vessel'),
  ('VOZI', 102, 'pass/element.count.total', 'long', '', 1, -1, 90, 4, 'A', 'Elements'),
  ('VOZI', 104, 'pass/recovery.rate', 'double', '', 1, -1, 100, 4, 'D', 'Recovery|[%]'),
  ('VOZI', 106, 'pass/flow.perm', 'double', 'm3/h', 1, -1, 110, 4, 'D', 'Permeate flow'),
  ('VOZI', 105, 'pass/flow.feed.raw', 'double', 'm3/h', 1, -1, 120, 4, 'A', 'Feed flow'),
  ('VOZI', 153, 'pass/flux.perm.avg', 'double', 'l/m2/h', 1, -1, 130, 4, 'A', 'Average flux'),
  ('VOZI', 161, 'pass/ccd.recovery.cc', 'double', '', 1, -1, 140, 5, 'D', 'Closed-circuit|recovery [%]'),
  ('VOZI', 162, 'pass/ccd.recovery.pf', 'double', '', 1, -1, 150, 5, 'A', 'Plug-flow|recovery [%]'),
  ('VOZI', 163, 'pass/ccd.cycle.count', 'double', '', 1, -1, 160, 5, 'D', 'Cycles'),
  ('VOZI', 164, 'pass/ccd.time.total', 'double', 'min', 1, -1, 170, 5, 'A', 'Sequence time'),
  ('VOZI', 165, 'pass/cc.max.pressure.feed', 'double', 'kPa', 1, -1, 180, 5, 'D', 'Highest feed|pressure'),
  ('VOZI', 166, 'pass/cc.avg.pressure.feed', 'double', 'kPa', 1, -1, 190, 5, 'A', 'Average feed|pressure'),
  ('VOZI', 167, 'pass/cc.avg.flux.perm', 'double', 'l/m2/h', 1, -1, 200, 5, 'A', 'Closed-circuit|flux'),
  ('VOZI', 111, 'stream/tds', 'double', 'mg/l', 1, 4, 210, 6, 'D', 'Permeate|TDS'),
  ('VOZI', 112, 'stream/cond', 'double', 'uS/cm', 1, 4, 220, 6, 'A', 'Permeate|Conductivity'),
  ('VOZI', 113, 'stream/ph', 'double', '', 1, 4, 230, 6, 'A', 'Permeate|pH'),
  ('VOZI', 121, 'stream/tds', 'double', 'mg/l', 1, 3, 240, 7, 'A', 'Concentrate|TDS'),
  ('VOZI', 122, 'stream/lsi', 'double', '', 1, 3, 250, 7, 'D', 'Concentrate|LSI'),
  ('VOZI', 123, 'stream/caso4', 'double', '', 1, 3, 260, 7, 'A', 'Concentrate|CaSO4 [% Sat.]'),
  ('VOZI', 124, 'stream/sio2', 'double', '', 1, 3, 270, 7, 'A', 'Concentrate|SiO2 [% Sat.]');
