-- What the stability at termination reads besides the leaves, vacations and transfers: the employee's
-- mandates on the workplace-safety committee (CIPA) and the union's stability before its base date.

-- A mandate on the committee, from BDINICIPA to BDFIMCIPA (null while it runs).
CREATE TABLE QRH_EMP_TMANDCIPA (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODCIPA INTEGER NOT NULL,
    BDINICIPA DATE,
    BDFIMCIPA DATE,
    CONSTRAINT PK_QRH_EMP_TMANDCIPA PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODCIPA)
);

-- Reference data of a union from the month BDREFST on: its base date as day and month (DDMM, 0105 for
-- 1 May) and the days of stability before it (BDESTABST).
CREATE TABLE QRH_BASE_TSINDTREF (
    BDCODSINTRAB INTEGER NOT NULL,
    BDREFST INTEGER NOT NULL,
    BDDATBASEST INTEGER DEFAULT 0,
    BDESTABST INTEGER DEFAULT 0,
    CONSTRAINT PK_QRH_BASE_TSINDTREF PRIMARY KEY (BDCODSINTRAB, BDREFST)
);

-- The union's reference data in force: its newest row.
CREATE VIEW VW_QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST) AS
SELECT R.BDCODSINTRAB, R.BDREFST, R.BDDATBASEST, R.BDESTABST FROM QRH_BASE_TSINDTREF R
WHERE R.BDREFST = (SELECT MAX(Q.BDREFST) FROM QRH_BASE_TSINDTREF Q WHERE Q.BDCODSINTRAB = R.BDCODSINTRAB);
