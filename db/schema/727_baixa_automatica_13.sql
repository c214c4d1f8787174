-- Automatic write-off of the net pay: the write-off setting of the 13th salary, its advance and its
-- complement, and for each kind the account credited when the net pay is written off (the bank or
-- cash account the financial module pays from; 0 or null: none configured).
ALTER TABLE TBAIXACALCAUTO ADD BDCHAVE13 INTEGER DEFAULT 0, ADD BDCHAVEAD13 INTEGER DEFAULT 0,
    ADD BDCHAVECOMP13 INTEGER DEFAULT 0;
ALTER TABLE TBAIXACALCAUTO ADD BDCREDFN INTEGER DEFAULT 0, ADD BDCREDRESC INTEGER DEFAULT 0,
    ADD BDCRED13 INTEGER DEFAULT 0, ADD BDCREDAD13 INTEGER DEFAULT 0, ADD BDCREDCOMP13 INTEGER DEFAULT 0;
