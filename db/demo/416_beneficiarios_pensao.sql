-- The beneficiaries of the alimony that employee 30 pays (his two children, registered as dependants):
-- the payroll's alimony detail names each one.
INSERT INTO QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF, BDDATANASCBENEF, BDPARENESCODPN) VALUES (1, 30, 1, 'Helena Pinto', '2012-09-14', 3);
INSERT INTO QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF, BDDATANASCBENEF, BDPARENESCODPN) VALUES (1, 30, 2, 'Otávio Pinto', '2016-02-27', 3);
