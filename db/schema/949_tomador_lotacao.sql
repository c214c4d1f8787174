-- The tax allocation (lotação tributária, the eSocial code of the works or client) of a service taker.
-- From the company's digital-FGTS start the FGTS of an employee split among takers is calculated per
-- allocation; takers without a code share the empty one.
ALTER TABLE QRH_BASE_TCUSTOM ADD BDCODLOTACAO VARCHAR(30);
