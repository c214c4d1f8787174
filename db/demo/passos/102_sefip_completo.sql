-- The SEFIP of 12/2025 complete: Bruna, admitted on 15/12/2025 with a digital work card (her CPF stands in
-- for the card's number and series), declares her address in the file; and the account key of the GPS
-- compensation entries ("COMPGPS": debit 21401 INSS to compensate, credit 11301 INSS paid in excess) in
-- the company's online plan.
insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL,
    BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL,
    BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL,
    BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP, BDPISCOL, BDLOGRCOL, BDENDCOL, BDNUMCOL, BDCOMPLCOL,
    BDBAICOL, BDCEPCOL, BDCODCID)
select 1, 60, 'Bruna Teixeira Campos', '123.456.789-09', '000060', 'F', '1999-04-18', '2025-12-15', 202512, 0, 0,
    0, 101, 2800.00, 220, 44, 'FALSE', 'FALSE', 0, 3, 1, 11, 8.0000, 'FALSE', 0, 'FALSE', '120.03954.00-9', 'Rua',
    'Barão de Jaguara', '870', 'Apto 21', 'Centro', '13015-001', 3509502
from rdb$database where not exists (select 1 from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 60);

insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC)
select 1, 60, 1, '2025-12-15', 1, 2 from rdb$database
where not exists (select 1 from QRH_EMP_TCOLCON_CC where BDCODEMP = 1 and BDCODCOL = 60);

insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, BDCONTADEBITO,
    BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO)
select 1, 900, 0, 'COMPGPS', 21401, 11301, 150, 'Compensação GPS *REF', 'Compensação da GPS' from rdb$database
where not exists (select 1 from TCONF_CONTAS_ONLINE_CHAVES where BDCODPLANOONLINE = 1 and BDCHAVE = 900);
