/*
 * Lists one employee's vacations, with an optional lower and upper limit on the start of the
 * acquisition period. The text of each limit and its value are added in the same step, which keeps
 * the question marks and the parameters in the same order.
 */
#include "platform/ombrel/uSPFeriasMGR.h"

#include "platform/StringUtils.h"
#include "platform/Variant.h"

#include <vector>

namespace folha {

void TSPFeriasMGR::SelectProcessoCalculo(int prCodEmp, int prCodCol, const std::string &prDataIni,
                                         const std::string &prDataFim) {
    std::string where = " where F.BDCODEMP = ? and F.BDCODCOL = ?";
    // Company and employee are always bound; with only prDataFim given, the list ends up with
    // three values, the end date last.
    std::vector<Variant> p{Variant(prCodEmp), Variant(prCodCol)};
    // The dates are bound, never pasted: they come from the screen.
    for (const auto &[texto, teste] :
         {std::pair{&prDataIni, " and F.BDINIPERAQUISFE >= ?"}, std::pair{&prDataFim, " and F.BDINIPERAQUISFE <= ?"}})
        if (const auto d = ParseDate(Trim(*texto))) {
            where += teste;
            p.push_back(Variant(*d));
        }
    CommandText("select F.BDINIPERAQUISFE, F.BDFIMPERAQUISFE, F.BDCODFE, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, "
                "F.BDQTDGOZOFE, F.BDREFPAGABOFE, F.BDQTDABONOFE, F.BDFALTASFE from QRH_EMP_TFERIAS F" +
                    where + " order by F.BDINIPERAQUISFE, F.BDCODFE",
                p);
}

} // namespace folha
