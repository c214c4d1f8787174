-- Holidays that move the payroll's payment date: national (no state), of a state (BDUF), of a city
-- (BDUF and BDCODMUN) or of a union's category (BDCODSINTRAB). A holiday of a union applies only
-- to the employees of that union; the others apply to the companies of their state and city.
CREATE TABLE QRH_BASE_TFERIADOS (
    BDCODFER INTEGER NOT NULL,
    BDDATAFER DATE NOT NULL,
    BDDESCFER VARCHAR(60),
    BDUF VARCHAR(2),
    BDCODMUN INTEGER,
    BDCODSINTRAB INTEGER,
    CONSTRAINT PK_QRH_BASE_TFERIADOS PRIMARY KEY (BDCODFER)
);

CREATE INDEX IX_TFERIADOS_DATA ON QRH_BASE_TFERIADOS (BDDATAFER);

-- The state and the city (IBGE code) of a company, for its local holidays.
ALTER TABLE TEMPRESAS ADD BDUFEMP VARCHAR(2);
ALTER TABLE TEMPRESAS ADD BDCODMUNEMP INTEGER;
