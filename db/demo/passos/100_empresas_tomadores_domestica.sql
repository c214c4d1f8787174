-- Two more employers in the demo database, each with the registration of the demo company (its payroll
-- items, rates, tax and accounting settings, copied from company 1 under the new code):
-- * company 2, Boa Vista Serviços Industriais Ltda, supplies labour to two clients (a taker plan: Alfa
--   Alimentos and Beta Logística, each a cost centre with its taker) and collects FGTS and declares SEFIP
--   under code 150 (labour supplied to service takers), so its file carries a taker record (20) per client;
-- * company 3, Helena Duarte Rocha, a domestic employer (tax classification 22), with one domestic worker,
--   who pays the single domestic guide instead of the GPS.
-- The commands that take "the company of the database" when none is asked keep taking the demo company:
-- it is the database's default company (QRH_EMPRESA_PADRAO).
insert into QRH_EMPRESA_PADRAO (BDUNICA, BDCODEMP)
select 1, 1 from rdb$database where not exists (select 1 from QRH_EMPRESA_PADRAO);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE WEMP INTEGER;
DECLARE VARIABLE WCNPJ VARCHAR(20);
DECLARE VARIABLE WNOME VARCHAR(100);
DECLARE VARIABLE WTABELA VARCHAR(63);
DECLARE VARIABLE WCAMPO VARCHAR(63);
DECLARE VARIABLE WCOLUNAS VARCHAR(8000);
DECLARE VARIABLE WVALORES VARCHAR(8000);
DECLARE VARIABLE WEXISTE INTEGER;
BEGIN
    FOR SELECT 2, '12.345.678/0003-57', 'Boa Vista Serviços Industriais Ltda' FROM RDB$DATABASE
        UNION ALL SELECT 3, '987.654.321-00', 'Helena Duarte Rocha' FROM RDB$DATABASE
        INTO :WEMP, :WCNPJ, :WNOME DO
        FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
             WHERE TRIM(R.RDB$RELATION_NAME) IN ('TEMPRESAS', 'TEMPRESAS_REF', 'QRHF_BASE_TEMPCALC', 'QRHF_BASE_TEMPVINC',
                   'QRH_BASE_TEMPVINC', 'QRHF_BASE_TVERBASEMP', 'QRHF_BASE_TEMPGPS', 'TENQFED', 'QRHF_BASE_TEMPSEFIP',
                   'QRHF_BASE_CALC_TERC', 'TCONF_CONTAS_ONLINE', 'QRH_BASE_TPLA_TCONTRATO', 'QRHF_EMP_TVSEMP',
                   'QRHF_EMP_TVNEMP', 'QRHF_EMP_TVSEMP_ESP')
             ORDER BY CASE TRIM(R.RDB$RELATION_NAME) WHEN 'TEMPRESAS' THEN 0 ELSE 1 END
              INTO :WTABELA DO
        BEGIN
            EXECUTE STATEMENT 'SELECT COUNT(*) FROM ' || WTABELA || ' WHERE BDCODEMP = ' || WEMP INTO :WEXISTE;
            IF (WEXISTE = 0) THEN
            BEGIN
                WCOLUNAS = '';
                WVALORES = '';
                FOR SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF
                      JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
                     WHERE RF.RDB$RELATION_NAME = :WTABELA AND F.RDB$COMPUTED_BLR IS NULL
                     ORDER BY RF.RDB$FIELD_POSITION INTO :WCAMPO DO
                BEGIN
                    WCOLUNAS = WCOLUNAS || IIF(WCOLUNAS = '', '', ', ') || WCAMPO;
                    WVALORES = WVALORES || IIF(WVALORES = '', '', ', ') ||
                        CASE WCAMPO WHEN 'BDCODEMP' THEN WEMP WHEN 'BDCODMATRIZ' THEN WEMP
                            WHEN 'BDCNPJEMP' THEN '''' || WCNPJ || '''' WHEN 'BDNOMEMP' THEN '''' || WNOME || ''''
                            WHEN 'BDNOMFANTASIA' THEN '''' || WNOME || '''' WHEN 'BDNOMREDUZEMP' THEN '''' || WNOME || ''''
                            ELSE WCAMPO END;
                END
                EXECUTE STATEMENT 'INSERT INTO ' || WTABELA || ' (' || WCOLUNAS || ') SELECT ' || WVALORES || ' FROM ' ||
                    WTABELA || ' WHERE BDCODEMP = 1';
            END
        END
END^
SET TERM ; ^

-- Company 2: its two clients, each a cost centre of the demo's plan with the client as service taker.
insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO)
select 1, 43, '2.03', 'Cliente Alfa Alimentos', 1 from rdb$database
where not exists (select 1 from CENTROS_TPCC where BDCODCENTRO = 1 and BDCODTPCC = 43);
insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO)
select 1, 44, '2.04', 'Cliente Beta Logística', 1 from rdb$database
where not exists (select 1 from CENTROS_TPCC where BDCODCENTRO = 1 and BDCODTPCC = 44);
insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM, BDCODLOTACAO, BDLOGRTOM, BDENDTOM,
    BDNUMCTOM, BDBAITOM, BDCEPTOM, BDCODCID)
select 1, 43, '33.445.566/0001-86', 'Alfa Alimentos S.A.', 'ALFA', 'Rod', 'Anhanguera km 98', 's/n', 'Jardim Nova Europa',
    '13065-900', 3509502 from rdb$database
where not exists (select 1 from QRH_BASE_TCUSTOM where BDCODCENTRO = 1 and BDCODTPCC = 43);
insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM, BDCODLOTACAO, BDLOGRTOM, BDENDTOM,
    BDNUMCTOM, BDBAITOM, BDCEPTOM, BDCODCID)
select 1, 44, '55.667.788/0001-86', 'Beta Logística Ltda', 'BETA', 'Av', 'John Boyd Dunlop', '3900', 'Jardim Ipaussurama',
    '13060-905', 3509502 from rdb$database
where not exists (select 1 from QRH_BASE_TCUSTOM where BDCODCENTRO = 1 and BDCODTPCC = 44);

-- FGTS and SEFIP under code 150 (labour supplied to service takers).
insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDCODREC, BDCODRECOF)
select 150, 'FGTS - SEFIP cessão de mão de obra', 0, 150, 150 from rdb$database
where not exists (select 1 from TIMPOSTO where BDCODIMP = 150);
insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP)
select 2, 150, 201901 from rdb$database where not exists (select 1 from TEMPRESAIMPOSTO where BDCODEMP = 2);

-- Its three workers, hired in 2024: two at Alfa's, one at Beta's.
insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL,
    BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL,
    BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL,
    BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP, BDPISCOL)
select 2, 1, 'Rodrigo Almeida Prado', '876.543.219-37', '000001', 'M', '1990-02-11', '2024-03-04', 202403, 0, 0, 0,
    101, 3200.00, 220, 44, 'FALSE', 'FALSE', 0, 1, 1, 4, 8.0000, 'FALSE', 0, 'FALSE', '121.00010.01-0'
from rdb$database where not exists (select 1 from QRH_EMP_TCOLCON where BDCODEMP = 2 and BDCODCOL = 1);
insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL,
    BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL,
    BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL,
    BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP, BDPISCOL)
select 2, 2, 'Simone Carvalho Reis', '765.432.198-82', '000002', 'F', '1994-07-23', '2024-05-06', 202405, 0, 0, 0,
    101, 2600.00, 220, 44, 'FALSE', 'FALSE', 0, 1, 1, 3, 8.0000, 'FALSE', 0, 'FALSE', '121.00010.02-8'
from rdb$database where not exists (select 1 from QRH_EMP_TCOLCON where BDCODEMP = 2 and BDCODCOL = 2);
insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL,
    BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL,
    BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL,
    BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP, BDPISCOL)
select 2, 3, 'Wagner Lima Batista', '654.321.987-46', '000003', 'M', '1987-11-30', '2024-08-01', 202408, 0, 0, 0,
    101, 2900.00, 220, 44, 'FALSE', 'FALSE', 0, 1, 1, 4, 8.0000, 'FALSE', 0, 'FALSE', '121.00010.03-6'
from rdb$database where not exists (select 1 from QRH_EMP_TCOLCON where BDCODEMP = 2 and BDCODCOL = 3);
insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 1, 1, '2024-03-04', 1, 43 from rdb$database
where not exists (select 1 from QRH_EMP_TCOLCON_CC where BDCODEMP = 2 and BDCODCOL = 1);
insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 2, 1, '2024-05-06', 1, 43 from rdb$database
where not exists (select 1 from QRH_EMP_TCOLCON_CC where BDCODEMP = 2 and BDCODCOL = 2);
insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 3, 1, '2024-08-01', 1, 44 from rdb$database
where not exists (select 1 from QRH_EMP_TCOLCON_CC where BDCODEMP = 2 and BDCODCOL = 3);

-- Company 3, a domestic employer (tax classification 22, registered by her CPF): her housekeeper since 2023.
insert into QRHF_BASE_TEMPESOCIAL (BDCODEMP, BDREFEMP, BDCODCLATRI)
select 3, 201901, 22 from rdb$database where not exists (select 1 from QRHF_BASE_TEMPESOCIAL where BDCODEMP = 3);
insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL,
    BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL,
    BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL,
    BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP, BDPISCOL)
select 3, 1, 'Maria das Graças Souza', '111.444.777-35', '000001', 'F', '1978-05-14', '2023-02-01', 202302, 0, 0, 0,
    104, 1800.00, 220, 44, 'FALSE', 'FALSE', 0, 2, 1, 3, 8.0000, 'FALSE', 0, 'FALSE', '121.00010.04-4'
from rdb$database where not exists (select 1 from QRH_EMP_TCOLCON where BDCODEMP = 3 and BDCODCOL = 1);
insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 3, 1, 1, '2023-02-01', 1, 1 from rdb$database
where not exists (select 1 from QRH_EMP_TCOLCON_CC where BDCODEMP = 3 and BDCODCOL = 1);

-- December 2025's time of company 2's workers at its clients, as the clerk enters it (QRHF_EMP_TPREPFN): the
-- payroll is stored per taker and the SEFIP declares each worker under his client.
insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 1, 202512, 1, '2025-12-01', 1, 43 from rdb$database
where not exists (select 1 from QRHF_EMP_TPREPFN where BDCODEMP = 2 and BDCODCOL = 1 and BDREFENTRADA = 202512);
insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 2, 202512, 1, '2025-12-01', 1, 43 from rdb$database
where not exists (select 1 from QRHF_EMP_TPREPFN where BDCODEMP = 2 and BDCODCOL = 2 and BDREFENTRADA = 202512);
insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 2, 3, 202512, 1, '2025-12-01', 1, 44 from rdb$database
where not exists (select 1 from QRHF_EMP_TPREPFN where BDCODEMP = 2 and BDCODCOL = 3 and BDREFENTRADA = 202512);

-- The account key of the GPS compensation entries in the online plan the companies share (as the SEFIP
-- step of company 1 gives it): debit 21401 INSS to compensate, credit 11301 INSS paid in excess.
insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, BDCONTADEBITO,
    BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO)
select 1, 900, 0, 'COMPGPS', 21401, 11301, 150, 'Compensação GPS *REF', 'Compensação da GPS' from rdb$database
where not exists (select 1 from TCONF_CONTAS_ONLINE_CHAVES where BDCODPLANOONLINE = 1 and BDCHAVE = 900);
