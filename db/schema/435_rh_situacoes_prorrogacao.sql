-- A situation kind that is the extension of a maternity leave paid by the employer (the 60 days a
-- company of the citizen-company programme adds to the 120 of the leave). Its situations count as
-- employer-paid maternity in the month and their days are the extension days of the 13th salary.
ALTER TABLE QRH_BASE_TPREPSIT ADD BDPRORROGMATSIT VARCHAR(5) DEFAULT 'FALSE';
