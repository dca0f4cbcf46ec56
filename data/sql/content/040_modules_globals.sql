-- Module catalogue, module names and global parameters of the installation.
-- mfile is the library file name without extension: the base library lies beside the program,
-- every process module in the modules folder.

INSERT INTO modules (mtype, mfile, selectable, description) VALUES
  ('BASE', 'libvnbase', 'N', 'Base functions'),
  ('BD', 'libvnmod_bd', 'Y', 'Ion exchange basic design'),
  ('CA', 'libvnmod_ca', 'Y', 'Chlor-alkali brine softening'),
  ('CP', 'libvnmod_cp', 'Y', 'Condensate polishing'),
  ('MB', 'libvnmod_mb', 'Y', 'Mixed bed'),
  ('RO', 'libvnmod_ro', 'Y', 'Reverse osmosis'),
  ('SD', 'libvnmod_sd', 'Y', 'Softening and dealkalization'),
  ('UF', 'libvnmod_uf', 'Y', 'Ultrafiltration'),
  ('VE', 'libvnmod_ve', 'Y', 'Demineralization'),
  ('VEC', 'libvnmod_vec', 'Y', 'Demineralization check'),
  ('VOZI', 'libvnmod_vozi', 'Y', 'Closed-circuit reverse osmosis');

INSERT INTO modulenames (mtype, shorthandle, description) VALUES
  ('BASE', 'BASE', 'Base functions'),
  ('BD', 'BD', 'Ion exchange basic design'),
  ('CA', 'CA', 'Chlor-alkali'),
  ('CP', 'CP', 'Condensate polishing'),
  ('MB', 'MB', 'Mixed bed'),
  ('RO', 'RO', 'Reverse osmosis'),
  ('SD', 'SD', 'Softening / dealkalization'),
  ('UF', 'UF', 'Ultrafiltration'),
  ('VE', 'IX', 'Demineralization'),
  ('VEC', 'IXC', 'Demineralization check'),
  ('VOZI', 'CCRO', 'Closed-circuit reverse osmosis');

-- Network endpoints are placeholders on an invented domain; an installation replaces them.
-- Replacement lists have the form "a:b|c:d".
INSERT INTO global_params (pname, ptype, pvalue) VALUES
  ('master_version', 'int', '1'),
  ('db_version', 'int', '1'),
  ('min_db_version', 'int', '1'),
  ('zuvuvuz.version', 'string', '2.0.0'),
  ('zuvuvuz.buildno', 'uint64', '200000001'),
  ('vtro.url2.download', 'string', 'https://updates.zuvuvuz-water.example/download/update.zip'),
  ('vtro.url2.dlsetup', 'string', 'https://updates.zuvuvuz-water.example/download/setup/'),
  ('vtro.url.support', 'string', 'https://support.zuvuvuz-water.example/request'),
  ('pds.url2.list', 'string', 'https://docs.zuvuvuz-water.example/pds/list'),
  ('pds.url2.get', 'string', 'https://docs.zuvuvuz-water.example/pds/get'),
  ('pds.language.repl', 'string', 'en:EN|de:DE|fr:FR|es:ES|it:IT|pt:PT|ru:RU|pl:PL|zh:ZH|ja:JA'),
  ('pds.status.repl', 'string', 'A:Active|D:Discontinued|N:New'),
  ('msds.url2.list', 'string', 'https://docs.zuvuvuz-water.example/msds/list'),
  ('msds.url2.get', 'string', 'https://docs.zuvuvuz-water.example/msds/get'),
  ('msds.language.repl', 'string', 'en:EN|de:DE|fr:FR|es:ES|it:IT|pt:PT|ru:RU|pl:PL|zh:ZH|ja:JA');
