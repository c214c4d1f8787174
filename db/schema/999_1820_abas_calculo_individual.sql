-- What the information tabs of the individual calculation screen show and the HR module had not kept:
-- the start of the employee's time of service for the additional of time of service (admission data),
-- the union's month of the union contribution and its night hours (from the month BDREFST on), and the
-- end of the stability a leave gives (a work accident's twelve months after the return, for instance).
ALTER TABLE QRH_EMP_TCOL_ADM ADD BDDATAADICCOL DATE;
ALTER TABLE QRH_BASE_TSINDTREF ADD BDMESCSST INTEGER DEFAULT 3, ADD BDINIHORANOTST TIME, ADD BDFIMHORANOTST TIME;
ALTER TABLE QRH_EMP_TSITCOL ADD BDDATAESTAB DATE;
