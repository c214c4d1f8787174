-- The demo's user of the screens: the administrator, with every right and the default demo password
-- "folha-demo" (`folha demo` sets the hash again from the setting FOLHA_SENHA_DEMO and prints it).
INSERT INTO QRH_USUARIOS (BDCODUSU, BDLOGIN, BDNOMEUSU, BDSENHA, BDADMINISTRADOR) VALUES (1, 'admin', 'Administrador', 'pbkdf2-sha256$600000$5f0c9a3e71b24d8e9a6c13f4d2b7e081$4ea3263002a1add890bc755dbd5fb41a6457f87df83b42101d7fc22d5064c6aa', 'TRUE');
INSERT INTO QRH_USUARIOS_DIREITOS (BDCODUSU, BDCLASSE, BDINCLUIR, BDEXCLUIR, BDALTERAR, BDCONSULTAR) VALUES (1, 'TfrCalculoIndividualFolhaNormal', 'TRUE', 'TRUE', 'TRUE', 'TRUE');
INSERT INTO QRH_USUARIOS_PARAMETROS (BDCODUSU, BDCLASSE, BDNOME, BDVALOR) VALUES (1, 'TfrCalculoIndividualFolhaNormal', 'Congelar verbas', 'TRUE');
INSERT INTO QRH_USUARIOS_PARAMETROS (BDCODUSU, BDCLASSE, BDNOME, BDVALOR) VALUES (1, 'TfrCalculoIndividualFolhaNormal', 'Descongelar verbas', 'TRUE');
INSERT INTO QRH_USUARIOS_PARAMETROS (BDCODUSU, BDCLASSE, BDNOME, BDVALOR) VALUES (1, 'TfrCalculoIndividualFolhaNormal', 'Alterar período fechado no eSocial', 'TRUE');

-- The city holiday of 01/2026 of the capital (a Sunday this year: it changes no day count).
INSERT INTO QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN) VALUES (25, '2026-01-25', 'Aniversário de São Paulo', 'SP', 3550308);
