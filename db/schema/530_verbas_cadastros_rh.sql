-- Pay items and flags of the HR registers that the normal payroll brings into an employee's month.

-- The waiting-period item of a situation: the pay item that a leave brings into the payroll besides
-- its discount item (0: none).
ALTER TABLE QRH_BASE_TPREPSIT ADD BDVERBACARENCIA INTEGER DEFAULT 0;

-- The item a union pays the days of its holiday agreement with, when a vacation gives such days (0: none).
ALTER TABLE QRH_BASE_TSINDTRAB ADD BDVERBAACORDOFERIADO INTEGER DEFAULT 0;

-- The termination pays the vacation and the 13th salary as indemnified even when the employee works out
-- the notice given.
ALTER TABLE QRH_EMP_TRESCISAO_PREP ADD BDFERIAS13INDENIZADO VARCHAR(5) DEFAULT 'FALSE';
