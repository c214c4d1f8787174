/*
 * Writes and reads back the history of complementary items: PostHistorico copies rows from the
 * calculation's detail set, and Select_Calc builds its query from whichever conditions are given.
 */
#include "payroll/normal/uHist_FolhaCompDBMGR.h"

namespace folha {

void THist_FolhaCompMGR::PostHistorico(int prCodEmp, int prCodCol, int prRef, bool prCalcFolCompFN,
                                       TDAOFactory *prDetalhe) {
    if (!prCalcFolCompFN || !prDetalhe)
        return;
    TDAOFactory &d = *prDetalhe;
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    // The loop below stops at the first row of another employee, so the index must keep an
    // employee's rows together and the search must land on the first of them. The caller's set
    // keeps the new index and cursor position.
    if (!d.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return;
    while (!d.Eof() && d.FN("BDCODEMP").AsInteger() == prCodEmp && d.FN("BDCODCOL").AsInteger() == prCodCol) {
        if (d.FN("BDTIPODET").AsInteger() == 0) {
            Append();
            SetCODEMP(prCodEmp);
            SetCODCOL(prCodCol);
            SetCODVER(d.FN("BDCODVER").AsInteger());
            SetREFFN(d.FN("BDREFFN").AsInteger());
            SetREFFC(prRef);
            SetREFVHFC(d.FN("BDREFV").AsCurrency());
            SetREFAUXVHFC(d.FN("BDREFAUXV").AsCurrency());
            SetVALVHFC(d.FN("BDVALV").AsCurrency());
            SetIGNREFAVHFC(d.FN("BDIGNREFAV").AsString());
            SetIGNREFVHFC(d.FN("BDIGNREFV").AsString());
            SetIGNVALVHFC(d.FN("BDIGNVALV").AsString());
            SetORDEMDETALHE(d.FN("BDORDEMDETALHE").AsInteger());
            Post();
        }
        d.Next();
    }
}

void THist_FolhaCompMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    std::string where;
    // Conditions arrive as ready SQL and empty ones drop out: "BDCODEMP = 1", an empty text and
    // 202405 give "where BDCODEMP = 1 and BDREFFC = 202405".
    for (const std::string &c : {prCodEmp, prCodCol, prRef != 0 ? "BDREFFC = " + std::to_string(prRef) : ""})
        if (!c.empty())
            where += (where.empty() ? "" : " and ") + c;
    CommandText("select * from QRHF_EMP_THIST_FOLHACOMP" + (where.empty() ? "" : " where " + where));
}

} // namespace folha
