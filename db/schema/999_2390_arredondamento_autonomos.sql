-- The company rounds the net pay of its self-employed services ("TRUE"/"FALSE") as it rounds its payrolls'
-- (BDARREMP, BDTIPOARREMP), with its rounding items of classifications 9.001.0.0 and 9.001.1.0.
ALTER TABLE QRHF_BASE_TEMPCALC ADD BDARREDONDAAU VARCHAR(5) DEFAULT 'FALSE';
