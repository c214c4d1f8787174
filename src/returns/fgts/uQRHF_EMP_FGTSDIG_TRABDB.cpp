// The FGTS Digital worker table's selections.
#include "returns/fgts/uQRHF_EMP_FGTSDIG_TRABDB.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

namespace folha {

namespace {

std::string Where(const std::string &prEmp, int prRef) {
    std::string where = " where D.BDCOMPREF = " + std::to_string(prRef);
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP", "D");
    if (!emp.empty())
        where += " and " + emp;
    return where;
}

constexpr const char *kOrdem = " order by D.BDCODEMP, D.BDCODCOL, D.BDCOMPAPU, D.BDTIPODEP, D.BDTOMADOR";

} // namespace

void TQRHF_EMP_FGTSDIG_TRABMGR::SelectCompetencia(const std::string &prEmp, int prRef) {
    CommandText("select D.* from QRHF_EMP_FGTSDIG_TRAB D" + Where(prEmp, prRef) + kOrdem);
}

void TQRHF_EMP_FGTSDIG_TRABMGR::SelectComparacaoFolha(const std::string &prEmp, int prRef) {
    CommandText("select D.*, coalesce((select sum(F.BDFGTSFN + F.BDFGTS13FN + F.BDFGTSA13 + F.BDFGTSS13 + "
                "F.BDVFGTSFE) from VW_QRHF_FGTS_INDIVIDUALIZACAO F where F.BDCODEMP = D.BDCODEMP and F.BDCODCOL = "
                "D.BDCODCOL and F.BDREF = D.BDCOMPREF), 0) BDFGTSFOLHA from QRHF_EMP_FGTSDIG_TRAB D" +
                Where(prEmp, prRef) + kOrdem);
}

bool TQRHF_EMP_FGTSDIG_TRABMGR::AppendTrabalhador(int prCodEmp, int prCodCol, int prCompApu, int prCompRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select E.BDCNPJEMP, E.BDNOMEMP, C.BDNOMCOL, C.BDCPFCOL, C.BDMATRICULA, C.BDCATEGORIACOL, "
                   "C.BDDATAADMCOL from QRH_EMP_TCOLCON C join TEMPRESAS E on (E.BDCODEMP = C.BDCODEMP) "
                   "where C.BDCODEMP = ? and C.BDCODCOL = ?",
                   {Variant(prCodEmp), Variant(prCodCol)});
    if (q->IsEmpty())
        return false;
    Append();
    SetCODEMP(prCodEmp);
    SetCNPJEMP(q->FN("BDCNPJEMP").AsString());
    SetNOMEMP(q->FN("BDNOMEMP").AsString());
    SetCODCOL(prCodCol);
    SetNOMECOL(q->FN("BDNOMCOL").AsString());
    SetCPFCOL(q->FN("BDCPFCOL").AsString());
    SetMATCOL(q->FN("BDMATRICULA").AsString());
    SetCATEGORIA(q->FN("BDCATEGORIACOL").AsInteger());
    SetDATAADM(q->FN("BDDATAADMCOL").AsDateTime());
    SetTOMADOR_Bool(false);
    SetCOMPAPU(prCompApu);
    SetCOMPREF(prCompRef);
    SetTIPODEP("");
    return true;
}

TFGTSFolhaTrabalhador TQRHF_EMP_FGTSDIG_TRABMGR::FGTSFolha(int prCodEmp, int prCodCol, int prRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select sum(F.BDBFGTSFN + F.BDBFGTS13FN + F.BDBFGTSA13 + F.BDBFGTSS13 + F.BDBFGTSFE) BDBASE, "
                   "sum(F.BDFGTSFN + F.BDFGTS13FN + F.BDFGTSA13 + F.BDFGTSS13 + F.BDVFGTSFE) BDFGTS, "
                   "max(C.BDPERCFGTSCOL) BDPERC from VW_QRHF_FGTS_INDIVIDUALIZACAO F join QRH_EMP_TCOLCON C on "
                   "(C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) where F.BDCODEMP = ? and F.BDCODCOL = ? "
                   "and F.BDREF = ?",
                   {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
    return {q->FN("BDBASE").AsCurrency(), q->FN("BDFGTS").AsCurrency(), q->FN("BDPERC").AsCurrency()};
}

} // namespace folha
