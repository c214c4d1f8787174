-- The demo company's service takers: a client company, Construtora Horizonte S.A., for which the demo
-- company supplies labour to two works, each a cost centre of its own with the client as taker. The
-- time its employees work at each site is recorded month by month (QRHF_EMP_TPREPFN); the demo records
-- January 2026's when it shows the payroll split among takers. Each work is a tax allocation (lotação) of
-- its own, so that the FGTS of an employee who worked at both is declared per work.
INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 41, '2.01', 'Obra Residencial Jardim das Flores', 1);
INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 42, '2.02', 'Obra Galpão Logístico Norte', 1);
INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM, BDCODLOTACAO) VALUES (1, 41, '12.345.678/0001-95', 'Construtora Horizonte S.A. - Obra Jardim das Flores', 'OBRA-JF');
INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM, BDCODLOTACAO) VALUES (1, 42, '12.345.678/0001-95', 'Construtora Horizonte S.A. - Obra Galpão Norte', 'OBRA-GN');
