-- Message texts per module and message number.
INSERT INTO messages (mtype, msgid, msgtext) VALUES
  ('RO', 18, 'The element type RO Q710 HF is no longer available. It has been replaced by BW element 8-400.'),
  ('RO', 19, 'The element type RO Q714 HF is no longer available. It has been replaced by BW element 8-440.'),
  ('RO', 20, 'The element type RO Q710 HR is no longer available. It has been replaced by BW-HR element 8-400.'),
  ('RO', 21, 'The element type RO Q714 HR is no longer available. It has been replaced by BW-HR element 8-400.'),
  ('RO', 22, 'The element type RO Q708 HF 4040 is no longer available. It has been replaced by BW element 4-85.'),
  ('RO', 23, 'The element type RO Q737 HR is no longer available. It has been replaced by SW-HR element 8-400.'),
  ('RO', 27, 'The element type RO Q710 LE is no longer available. It has been replaced by LE element 8-400.');
