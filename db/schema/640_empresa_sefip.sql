-- The company's SEFIP data by reference month (company module); the view gives the newest row.
--   BDCATSEFIPEMP    the company's SEFIP category (1: the company's own contributors, among them the
--                    directors of class 3, contribute at a fixed rate)
--   BDISENFILEMP     percentage of the philanthropic exemption
--   BDCETRTALIZAEMP  how the SEFIP of the branches is sent (0 by branch, 1 centralising, 2 centralised)
CREATE TABLE QRHF_BASE_TEMPSEFIP (
    BDCODEMP INTEGER NOT NULL,
    BDREFEMP INTEGER NOT NULL,
    BDCATSEFIPEMP INTEGER DEFAULT 0,
    BDISENFILEMP NUMERIC(18,4) DEFAULT 0,
    BDCETRTALIZAEMP INTEGER DEFAULT 0,
    CONSTRAINT PK_QRHF_BASE_TEMPSEFIP PRIMARY KEY (BDCODEMP, BDREFEMP)
);

CREATE VIEW VW_QRHF_BASE_TEMPSEFIP AS
SELECT S.* FROM QRHF_BASE_TEMPSEFIP S
 WHERE S.BDREFEMP = (SELECT MAX(Q.BDREFEMP) FROM QRHF_BASE_TEMPSEFIP Q WHERE Q.BDCODEMP = S.BDCODEMP);
