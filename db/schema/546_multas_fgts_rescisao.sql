-- The termination's FGTS data that the postings of a termination read besides the balance: the fine
-- base of the termination (BDBASEMULTAFGTS, the balance for the fine that the HR module keeps when the
-- balance itself was not typed) and the termination kind's social-contribution fine rate (the 10 %
-- fine, due on terminations before 2020).
ALTER TABLE QRH_EMP_TRESCISAO ADD BDBASEMULTAFGTS NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_BASE_TPREPRESC ADD BDPERCMULTAFGTSCS NUMERIC(18,4) DEFAULT 0;
