-- The partners of a company as the SEFIP header needs them, and the company's GPS data of a month.
--
-- A partner's address and contact (street type, street, number, complement, district, postcode, area
-- code, home phone and e-mail), whether he answers for the company before the Social Security
-- (BDRESPONSAVELSOC "TRUE"/"FALSE") and the months he entered and left the company (YYYYMM; no exit
-- while he remains a partner).
ALTER TABLE EMPRESAS_TSOC ADD BDLOGRSOC VARCHAR(20), ADD BDENDSOC VARCHAR(100), ADD BDNUMSOC VARCHAR(10),
    ADD BDCOMPLSOC VARCHAR(60), ADD BDBAISOC VARCHAR(60), ADD BDCEPSOC VARCHAR(10), ADD BDDDDSOC VARCHAR(4),
    ADD BDTELRESSOC VARCHAR(20), ADD BDEMAILSOC VARCHAR(100), ADD BDRESPONSAVELSOC VARCHAR(5) DEFAULT 'FALSE',
    ADD BDREFENTSOC INTEGER, ADD BDREFSAISOC INTEGER;

-- How the company shares the cost of the 13th salary among its service takers: 0 or 1 the company
-- keeps it (the takers' 13th goes under the company), 2 or more it is shared by taker; null not set.
ALTER TABLE QRHF_BASE_TEMPGPS ADD BDRATEIO13SAL INTEGER;

-- The company's GPS data in force in the month PANOMES (YYYYMM): its row of the latest reference not
-- after the month; no row when the company has none by then.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_QRHF_BASE_EMPGPS_ATUAL (PCODEMP INTEGER, PANOMES INTEGER)
RETURNS (BDCODEMP INTEGER, BDREFEMP INTEGER, BDSIMPLESGPS VARCHAR(5), BDCODFPAS INTEGER, BDCODTERC VARCHAR(4),
    BDDESONTOMAEMP VARCHAR(5), BDRATEIO13SAL INTEGER)
AS
BEGIN
    FOR SELECT FIRST 1 G.BDCODEMP, G.BDREFEMP, G.BDSIMPLESGPS, G.BDCODFPAS, G.BDCODTERC, G.BDDESONTOMAEMP,
                       G.BDRATEIO13SAL
          FROM QRHF_BASE_TEMPGPS G
         WHERE G.BDCODEMP = :PCODEMP AND G.BDREFEMP <= :PANOMES
         ORDER BY G.BDREFEMP DESC
          INTO :BDCODEMP, :BDREFEMP, :BDSIMPLESGPS, :BDCODFPAS, :BDCODTERC, :BDDESONTOMAEMP, :BDRATEIO13SAL
    DO
        SUSPEND;
END^
SET TERM ; ^
