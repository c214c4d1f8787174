// Deletion of stored normal payrolls: the deletion process of a month for the companies and
// employees of the host's filter (normal and per-taker payrolls, group by group, each group's
// eSocial exclusions raised before its rows go), the deletion of one employee's month, and the
// queue of deletions that a recalculation runs with its batch. Only header rows are named: their
// items, details, alimony rows and accounting entries leave with them in the database.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "engine/uFolhaNormalGravada.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <limits>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! "MM/YYYY" of a reference YYYYMM.
std::string MesAno(int prRef) { return (prRef % 100 < 10 ? "0" : "") + S(prRef % 100) + "/" + S(prRef / 100); }

//! A statement without the terminator of script texts, as the database takes it.
std::string SemTerminador(std::string prSql) {
    prSql = Trim(prSql);
    while (!prSql.empty() && prSql.back() == ';')
        prSql = Trim(prSql.substr(0, prSql.size() - 1));
    return prSql;
}

//! Every share of the employee's per-taker payroll of the month.
const char *const kExcluiTomador =
    "delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?";

//! What tells one payroll table from the other in the deletion process.
struct TTabelaExclusao {
    const char *Tabela;
    const char *ColunaRef;
    bool Tomador;
};

//! The deletion process of one reference month, on one table at a time.
class TProcessoExclusao {
public:
    TProcessoExclusao(TFolhaNormalMGR &prMgr, int prRef, const TParCalculo &prFiltro)
        : mgr_(prMgr), ref_(prRef), filtro_(prFiltro), primeiro_(Dia(prRef, true)), ultimo_(Dia(prRef, false)) {}

    void Executa(const TTabelaExclusao &t, const std::string &prEmp, const std::string &prCol) {
        tabela_ = t;
        const std::string escopo = Escopo(prEmp, prCol);
        const std::string demitido =
            "exists (select 1 from QRH_EMP_TRESCISAO RES where " + Do("RES") + " and RES.BDDATARESCISAO <= " + ultimo_;
        // Group 1: neither terminated in the month, nor away the whole month, nor on vacation.
        fExecuteCommandDelete(escopo + " and " + Exclusoes());
        if (filtro_.wFiltraRescisoes == 2 && !filtro_.wFiltraTransferencias) {
            if (!t.Tomador)
                ExcluiDesligamentos(escopo + " and " + demitido + ")");
            fExecuteCommandDelete(escopo + " and " + demitido + ")");
        } else {
            const std::string comPreparacao =
                " and exists (select 1 from QRH_BASE_TPREPRESC PRES where PRES.BDCODPRES = RES.BDCODPRES and "
                "PRES.BDTIPOMOV = ";
            if (filtro_.wFiltraRescisoes == 2)
                fExecuteCommandDelete(escopo + " and " + demitido + comPreparacao + "0))");
            if (!filtro_.wFiltraTransferencias)
                fExecuteCommandDelete(escopo + " and " + demitido + comPreparacao + "1))");
        }
        if (!filtro_.wFiltraSituacoes)
            fExecuteCommandDelete(escopo + " and exists (select 1 from QRH_EMP_TSITCOL SIT where " + Do("SIT") +
                   " and SIT.BDDATAINISIT <= " + ultimo_ +
                   " and (SIT.BDDATAFIMSIT is null or SIT.BDDATAFIMSIT >= " + ultimo_ + "))");
        if (!filtro_.wFiltraFerias)
            fExecuteCommandDelete(escopo + " and exists (select 1 from QRH_EMP_TFERIASREF FER where " + Do("FER") +
                   " and FER.BDREFFE = " + S(ref_) + ") and not exists (select 1 from QRH_EMP_TRESCISAO RES where " +
                   Do("RES") + " and RES.BDREFRESCISAO = " + S(ref_) + ")");
    }

private:
    //! The first or last day of the reference as an SQL date; without a reference (0), null.
    static std::string Dia(int prRef, bool prPrimeiro) {
        if (prRef == 0)
            return "null";
        return SqlLiteral(Variant(prPrimeiro ? PrimeiroDiaMes(prRef) : UltimoDiaMes(prRef)));
    }

    //! The alias's rows of the header's company and employee.
    static std::string Do(const std::string &prAlias) {
        return prAlias + ".BDCODEMP = FOL.BDCODEMP and " + prAlias + ".BDCODCOL = FOL.BDCODCOL";
    }

    std::string Escopo(const std::string &prEmp, const std::string &prCol) const {
        std::vector<std::string> c;
        // The host's condition texts are read back to codes of their own column: a text that says more
        // (another column, a second clause) is refused before it can widen what is deleted.
        const auto codigos = [&](const std::string &prTexto, const char *prColuna, const char *prAlias) {
            const std::string r = TFolhaNormalMGR::CondicaoCodigos(prTexto, prColuna, prAlias);
            if (!r.empty())
                c.push_back(r);
        };
        codigos(prEmp, "BDCODEMP", "FOL");
        codigos(prCol, "BDCODCOL", "FOL");
        if (ref_ != 0)
            c.push_back(std::string("FOL.") + tabela_.ColunaRef + " = " + S(ref_));
        if (!Trim(filtro_.wCentrodeCusto).empty())
            c.push_back("exists (select 1 from QRHF_EMP_TPREPFN PREP where " + Do("PREP") +
                        (tabela_.Tomador ? " and PREP.BDORDEM = FOL.BDORDEM" : "") + " and (" +
                        TFolhaNormalMGR::CondicaoCodigos(filtro_.wCentrodeCusto, "BDCODTPCC", "PREP") + "))");
        // Union and class in force at the reference, job function on its first day.
        const auto vinculo = [&](const char *tabela, const char *alias, const std::string &prCond,
                                 const char *prColunaCond, const char *coluna, const std::string &limite) {
            const std::string a = alias;
            const std::string cond = TFolhaNormalMGR::CondicaoCodigos(prCond, prColunaCond, a);
            return std::string("exists (select 1 from ") + tabela + " " + a + " where " + Do(a) + " and (" + cond +
                   ") and " + a + "." + coluna + " = (select max(ULT." + coluna + ") from " + tabela +
                   " ULT where ULT.BDCODEMP = FOL.BDCODEMP and ULT.BDCODCOL = FOL.BDCODCOL and ULT." + coluna +
                   " <= " + limite + "))";
        };
        if (!Trim(filtro_.wSindicato).empty())
            c.push_back(vinculo("QRH_EMP_TCOL_VINC", "VINC", filtro_.wSindicato, "BDCODSINTRAB", "BDREFCOL", S(ref_)));
        if (!Trim(filtro_.wClasse).empty())
            c.push_back(vinculo("QRH_EMP_TCOLCON_VINC", "CLA", filtro_.wClasse, "BDCODCLA", "BDREFCOL", S(ref_)));
        if (!Trim(filtro_.wFuncao).empty())
            c.push_back(vinculo("QRH_EMP_TCOL_VINCDIA", "FUNC", filtro_.wFuncao, "BDCODTFUC", "BDDATACOL", primeiro_));
        // Without any condition the where clause would start with the conjunction: nothing is deleted
        // on an empty scope.
        if (c.empty())
            throw EDadosInvalidos("A exclusão da folha normal precisa de uma empresa, um colaborador, uma "
                                  "referência ou uma condição do filtro.");
        // A complementary payroll's marker is no normal payroll: it leaves with the complementary payroll.
        if (!tabela_.Tomador)
            c.push_back("FOL.BDTAGFN is null");
        std::string escopo;
        for (const auto &cond : c)
            escopo += (escopo.empty() ? "" : " and ") + cond;
        return escopo;
    }

    //! Neither terminated in the month (unless also before it), nor away the whole month, nor on vacation.
    std::string Exclusoes() const {
        return "(not exists (select 1 from QRH_EMP_TRESCISAO RES where " + Do("RES") +
               " and RES.BDREFRESCISAO = " + S(ref_) + ") or exists (select 1 from QRH_EMP_TRESCISAO RES where " +
               Do("RES") + " and RES.BDDATARESCISAO < " + primeiro_ +
               ")) and not exists (select 1 from QRH_EMP_TSITCOL SIT where " + Do("SIT") +
               " and SIT.BDDATAINISIT <= " + primeiro_ +
               " and (SIT.BDDATAFIMSIT is null or SIT.BDDATAFIMSIT >= " + ultimo_ +
               ")) and not exists (select 1 from QRH_EMP_TFERIASREF FER where " + Do("FER") +
               " and FER.BDREFFE = " + S(ref_) + ")";
    }

    //! The termination events of the terminated employees of the scope are excluded in eSocial.
    void ExcluiDesligamentos(const std::string &prWhere) {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select FOL.BDCODEMP, FOL.BDCODCOL from ") + tabela_.Tabela + " FOL where " +
                       prWhere);
        for (q->First(); !q->Eof(); q->Next()) {
            TevtExclusaoTolvo evento(&mgr_);
            evento.SetCodigoEmpresa(q->FN("BDCODEMP").AsInteger());
            evento.SetCodigoColaborador(q->FN("BDCODCOL").AsInteger());
            evento.SetReferencia(ref_);
            evento.ExecuteDesligamento();
        }
    }

    //! The remuneration events of the group's reported payrolls are excluded, then its rows deleted.
    void fExecuteCommandDelete(const std::string &prWhere) {
        fExcluirFolhasESocial(prWhere);
        mgr_.SetCompentencia(ref_);
        mgr_.CommandText(std::string("delete from ") + tabela_.Tabela + " FOL " + " where " + prWhere,
                         TExecuteAs::eaExecute);
    }

    void fExcluirFolhasESocial(const std::string &prWhere) {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDIDDEMONSTRATIVO, FOL.BDTIPOEVT from ") +
                       tabela_.Tabela + " FOL where " + prWhere + " order by FOL.BDCODEMP, FOL.BDCODCOL");
        TevtPadraoJOV evento(&mgr_);
        const int ultima = q->RecordCount();
        int n = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++n;
            const std::string id = q->FN("BDIDDEMONSTRATIVO").AsString();
            if (Trim(id).empty())
                continue;
            evento.FCodigoEmpresa = q->FN("BDCODEMP").AsInteger();
            evento.FCodigoColaborador = q->FN("BDCODCOL").AsInteger();
            // The closing message is asked for once per process, by the last row of a read.
            evento.FMostrarMensagemFechamento = !mgr_.FApresentouMensagemESocial && n == ultima;
            evento.ExecuteExclusaoRemun(id, 1, ref_, q->FN("BDTIPOEVT").AsInteger());
            if (!mgr_.FApresentouMensagemESocial)
                mgr_.FApresentouMensagemESocial = evento.FApresentouMensagemFechamento;
        }
    }

    TFolhaNormalMGR &mgr_;
    int ref_;
    const TParCalculo &filtro_;
    std::string primeiro_, ultimo_;
    TTabelaExclusao tabela_{};
};

} // namespace

void TFolhaNormalMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef,
                                       const TParCalculo &prFiltroCalc, const std::string & /*prSind*/,
                                       const std::string & /*prClasse*/, const std::string & /*prFuncao*/,
                                       const std::string & /*prCC*/, bool prApresentouMensagemFechamento) {
    FApresentouMensagemESocial = prApresentouMensagemFechamento;
    TProcessoExclusao processo(*this, prRef, prFiltroCalc);
    processo.Executa({"QRHF_EMP_TFOLHANORMAL", "BDREFFN", false}, prEmp, prCol);
    processo.Executa({"QRHF_EMP_TFOLHATOMADOR", "BDREFTOMADOR", true}, prEmp, prCol);
}

void TFolhaNormalMGR::ExcluiCalc(int prEmp, int prCol, int prRef, bool prExcluiFolhaTomador) {
    const Variant e(prEmp), c(prCol), r(prRef);
    TListaScript lista;
    // The marker of a complementary payroll stays: it leaves with that payroll.
    lista.Add(
        "delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDTAGFN is null",
        {e, c, r});
    lista.Add("delete from QRHF_EMP_THIST_FOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ?", {e, c, r});
    if (prExcluiFolhaTomador)
        lista.Add(kExcluiTomador, {e, c, r});
    lista.Add(SemTerminador(GetSQLDeleteInconfRecalc(prEmp, prCol, prRef)));
    // All or nothing: a payroll must not lose its header and keep its history, or the reverse.
    const std::string erro = Executa_Script(lista);
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao excluir a folha normal: " + erro);
}

void TFolhaNormalMGR::ExcluiCalcTomador(int prEmp, int prCol, int prRef) {
    CommandText(kExcluiTomador, {Variant(prEmp), Variant(prCol), Variant(prRef)}, TExecuteAs::eaExecute);
}

std::string TFolhaNormalMGR::GetSQLDeleteInconfRecalc(int prEmp, int prCol, int prRef) {
    return "execute procedure SP_QRH_EXCLUI_INCONFORMIDADE(" + S(prEmp) + "," + "'S-1200'" + "," + "11" + "," + "'" +
           S(prEmp) + "." + S(prCol) + "." + S(prRef) + "'" + "," + S(prRef) + "," + "'SGVERBAS'" + ");";
}

void TFolhaNormalMGR::ExcluiDadosLista() {
    // A throw-away manager only runs the statements.
    TDAOFactory executor(nullptr, "dmJOV", "tbTPCC", "CENTROS_TPCC");
    for (const TScriptItem &item : FListaExclusao)
        executor.CommandText(SemTerminador(item.sql), item.params, TExecuteAs::eaExecute);
    FListaExclusao.Clear();
}

std::string TFolhaNormalMGR::VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) {
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    // The employees asked, or every employee of the company; a month paid per service taker is stored as
    // shares only.
    std::vector<std::pair<int, int>> faixas;
    if (prCols.empty())
        faixas.emplace_back(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    for (int c : prCols)
        faixas.emplace_back(c, c);
    bool gravada = false;
    for (const auto &[de, ate] : faixas)
        gravada = gravada || !ColaboradoresComFolhaNormalGravada(prEmp, prRef, de, ate).empty();
    if (!gravada)
        return "Não há folha normal gravada em " + MesAno(prRef) + " para excluir.";
    // A later month was calculated from this one (previous-month values, carried rounding): it goes first.
    int posterior = 0;
    for (const auto &[de, ate] : faixas)
        posterior = std::max(posterior, UltimaFolhaNormalApos(prEmp, de, ate, prRef));
    if (posterior)
        return "Há folha normal gravada em " + MesAno(posterior) + ", posterior a " + MesAno(prRef) +
               ": exclua antes as competências posteriores.";
    return "";
}

} // namespace folha
