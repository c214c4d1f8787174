#pragma once
// The salaries in force on one day: for each employee of the conditions, the salary of the latest raise
// in effect by that day (the salary history, QRH_EMP_THIST_AUM). A calculation paid on a day of the month
// (the salary advance) takes the salary of that day, not that of the month's end.
#include "platform/Currency.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace folha {

class TRH_COLCON_CALCDIAMGR {
public:
    static std::unique_ptr<TRH_COLCON_CALCDIAMGR> CreateMgr() { return std::make_unique<TRH_COLCON_CALCDIAMGR>(); }
    //! Loads the salaries in force on the day ("MM/DD/YYYY") of the employees of the conditions
    //! ("BDCODEMP = 1", "BDCODCOL in (2, 3)"; empty: every one).
    void SelectSalarioPorData(const std::string &prEmp, const std::string &prCol, const std::string &prDataAmericano);
    //! The employee's salary on the day loaded; nullopt when no raise was in effect by it.
    std::optional<Currency> Salario(int prEmp, int prCol) const;

private:
    std::map<std::pair<int, int>, Currency> FSalarios;
};

} // namespace folha
