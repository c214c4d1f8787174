/*
 * Builds and runs the SQL of termination previews. A caller queues statements in a TListaScript,
 * fills the open header row by column name and appends the item rows; nothing reaches the database
 * until Commit joins the queue, the header inserts and the item inserts into one script. Commit
 * and GravaVerbas both go by the data sets' FState, acting on a set while it is below 2. Rollback
 * empties the two sets and the queue, and Commit uses it too after a successful run. ExcluiPedidos
 * stands apart from that batch: it turns a filter into conditions and runs its own script at once.
 */
#include "payroll/normal/uPreviaRescisao.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::previa {

namespace {
std::string S(int n) { return std::to_string(n); }
//! A date as a bound value: an empty date is null (it then matches no row).
Variant Data(TDateTime prData) { return prData.IsNull() ? Variant() : Variant(prData); }
} // namespace

// Only queued here, so the flag is set together with the new preview when Commit runs the script.
// The bound values follow the order of the question marks.
void MarcaPedidoProcessado(TListaScript &prFila, int prCodEmp, int prCodCol, TCalculo &prCalculo) {
    prFila.Add("update QHRF_EMP_CALC_AUTO_PREV_RESC set BDPROCESSADO = 'TRUE' where BDCODEMP = ? and BDCODCOL = ? "
               "and BDCODPRES = ? and BDDATANOTIFICACAO = ? and BDDATARESCISAO = ?",
               {Variant(prCodEmp), Variant(prCodCol), Variant(prCalculo.GetCodPRes()),
                Data(prCalculo.GetDataNotificacao()), Data(prCalculo.GetDataRescisao())});
}

// Takes two results because the FGTS amounts come from r and the income-tax ones from ir, which
// may describe different scopes. It only sets fields: the caller must have the row open and post
// it afterwards.
void GravaESocialIRBruto(TDAOFactory &prDao, const TResultadoFolhaNormal &r, const TResultadoFolhaNormal &ir) {
    prDao.FN("BDBASEFGTSMESESOCIAL") = Variant(r.BaseFGTSMensal_eSocial);
    prDao.FN("BDVALORFGTSMESESOCIAL") = Variant(r.ValorFGTSMensal_eSocial);
    prDao.FN("BDBASEFGTS13ESOCIAL") = Variant(r.BASEFGTS13_eSocial);
    prDao.FN("BDVALORFGTS13ESOCIAL") = Variant(r.ValorFGTS13_eSocial);
    prDao.FN("BDBASEFGTSINDESOCIAL") = Variant(r.BaseFGTSIndenizado_eSocial);
    prDao.FN("BDVALORFGTSINDESOCIAL") = Variant(r.ValorFGTSIndenizado_eSocial);
    prDao.FN("BDBASEIRBRUTARED") = Variant(ir.BaseIRBruta);
    prDao.FN("BDBASEIR13BRUTARED") = Variant(ir.BaseIR13Bruta);
    prDao.FN("BDVALORIRBRUTARED") = Variant(ir.ValorIRBruto);
    prDao.FN("BDVALORIR13BRUTARED") = Variant(ir.ValorIR13Bruto);
    prDao.FN("BDVALORRED") = Variant(ir.ValorRedutor);
    prDao.FN("BDVALOR13RED") = Variant(ir.Valor13Redutor);
}

void GravaVerbas(TDAOFactory &prItens, const TVerbasCalc &prVerbas, const std::vector<std::string> &prColunasChave,
                 const std::vector<Variant> &prChave, const std::string &prSufixo) {
    // The flag columns take the texts TRUE and FALSE, not a boolean.
    const auto flag = [](bool b) { return Variant(std::string(b ? "TRUE" : "FALSE")); };
    for (const auto &v : prVerbas) {
        // An item without a value is not part of the preview, whatever its references.
        if (v->wValor.IsZero())
            continue;
        if (prItens.FState < 2)
            prItens.Post();
        prItens.Append();
        // Names and values are paired by position, so prChave needs at least as many entries as
        // prColunasChave.
        for (size_t i = 0; i < prColunasChave.size(); ++i)
            prItens.FN(prColunasChave[i]) = prChave[i];
        prItens.FN("BDCODVER") = Variant(v->wVerba);
        // The suffix completes the column name: with "FNPR" the reference goes to BDREFVFNPR and
        // the value to BDVALVFNPR. BDCODVER and BDALTINT are the same in both storages and take no
        // suffix.
        prItens.FN("BDREFV" + prSufixo) = Variant(v->wRef.ToDouble());
        prItens.FN("BDREFAUXV" + prSufixo) = Variant(v->wRefAux.ToDouble());
        prItens.FN("BDVALV" + prSufixo) = Variant(v->wValor.ToDouble());
        prItens.FN("BDIGNREFAV" + prSufixo) = flag(v->wIgFormRefAux);
        prItens.FN("BDIGNREFV" + prSufixo) = flag(v->wIgFormRef);
        prItens.FN("BDIGNVALV" + prSufixo) = flag(v->wIgFormVal);
        prItens.FN("BDALTINT") = flag(v->FAlteracaoInterna);
        prItens.Post();
    }
}

// With the header set's state at 2 or above it returns silently and leaves the queue as it was.
void Commit(TDAOFactory &prCabecalho, TDAOFactory &prItens, TListaScript &prFila, const std::string &prOQue) {
    if (prCabecalho.FState >= 2)
        return;
    // The previous preview is deleted and the request marked in the same transaction that writes the new
    // rows: a failure half-way leaves the earlier preview in place instead of none.
    TListaScript script;
    // The queue must come first: a deletion of the old preview run after the inserts would take
    // the new rows with it.
    script.AddAll(prFila);
    script.AddAll(*prCabecalho.GetInsertListaScript({}));
    if (prItens.FState < 2)
        script.AddAll(*prItens.GetInsertListaScript({}));
    const std::string erro = TDAOFactory::Executa_Script(script);
    // The throw comes before the clearing below, so after an error the sets and the queue still
    // hold the batch until the caller drops it with Rollback.
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar " + prOQue + ": " + erro);
    // The script has already run by now; this only empties the buffers so that the next batch does
    // not write the same rows again.
    Rollback(prCabecalho, prItens, prFila);
}

void Rollback(TDAOFactory &prCabecalho, TDAOFactory &prItens, TListaScript &prFila) {
    tabela::Rollback(prCabecalho);
    tabela::Rollback(prItens);
    prFila.Clear();
}

// Conditions pile up in c, all on the alias FOL, and are joined with "and". Only the notice date
// is a bound parameter; the rest is written into the text.
void ExcluiPedidos(const std::string &prEmp, const std::string &prCol, int prRef, TDateTime prDataNotif,
                   const TParCalculoPrevia &prFiltro, const std::string &prTabelaCabecalho) {
    std::vector<std::string> c;
    std::vector<Variant> params;
    const auto codigos = [&](const std::string &prTexto, const char *prColuna) {
        // The parentheses keep an "or" inside the codes' condition from loosening the others; an
        // empty result adds no condition.
        const std::string r = CondicaoCodigos(prTexto, prColuna, "FOL");
        if (!r.empty())
            c.push_back("(" + r + ")");
    };
    codigos(prEmp, "BDCODEMP");
    codigos(prCol, "BDCODCOL");
    if (!prDataNotif.IsNull()) {
        c.push_back("FOL.BDDATANOTIFPREV = ?");
        params.push_back(Variant(prDataNotif));
    }
    if (prFiltro.wCodigoRescisao != 0)
        c.push_back("FOL.BDCODPRES = " + S(prFiltro.wCodigoRescisao));
    if (prFiltro.wTipoAvisoPrevio != 0)
        c.push_back("FOL.BDTIPOAVPREVPREV = " + S(prFiltro.wTipoAvisoPrevio));
    const std::string doColaborador = ".BDCODEMP = FOL.BDCODEMP and ";
    if (!Trim(prFiltro.wCentrodeCusto).empty())
        c.push_back("exists (select PREP.BDCODEMP from QRHF_EMP_TPREPFN PREP where PREP.BDCODEMP = FOL.BDCODEMP and "
                    "PREP.BDCODCOL = FOL.BDCODCOL and (" +
                    CondicaoCodigos(prFiltro.wCentrodeCusto, "BDCODTPCC", "PREP") + "))");
    // Union and class in force in the month, job function on its first day.
    const auto vinculo = [&](const char *prTabela, const std::string &a, const std::string &prCond,
                             const char *prColunaCond, const char *prColunaRef, const std::string &prLimite) {
        // Matches the filter against the latest row not after the limit. With rows at 202401 and
        // 202406 and a limit of 202405, the 202401 row decides. An employee without a row up to
        // the limit has a null maximum, which equals nothing, and is left out.
        c.push_back(std::string("exists (select ") + a + ".BDCODEMP from " + prTabela + " " + a + " where " + a +
                    doColaborador + a + ".BDCODCOL = FOL.BDCODCOL and (" + CondicaoCodigos(prCond, prColunaCond, a) +
                    ") and " + a + "." + prColunaRef + " = (select max(ULT." + prColunaRef + ") from " + prTabela +
                    " ULT where ULT.BDCODEMP = " + a + ".BDCODEMP and ULT.BDCODCOL = " + a + ".BDCODCOL and ULT." +
                    prColunaRef + " <= " + prLimite + "))");
    };
    if (!Trim(prFiltro.wSindicato).empty())
        vinculo("QRH_EMP_TCOL_VINC", "VINC", prFiltro.wSindicato, "BDCODSINTRAB", "BDREFCOL", S(prRef));
    if (!Trim(prFiltro.wClasse).empty())
        vinculo("QRH_EMP_TCOLCON_VINC", "CLA", prFiltro.wClasse, "BDCODCLA", "BDREFCOL", S(prRef));
    // The limit is the month's first day, so a function that starts on the 10th does not count
    // yet. Without a month the limit is null and the condition matches nobody.
    if (!Trim(prFiltro.wFuncao).empty())
        vinculo("QRH_EMP_TCOL_VINCDIA", "FUNC", prFiltro.wFuncao, "BDCODTFUC", "BDDATACOL",
                prRef > 0 ? SqlLiteral(Variant(PrimeiroDiaMes(prRef))) : std::string("null"));
    // A deletion without any condition would remove every preview request of the database.
    if (c.empty())
        throw EDadosInvalidos("A exclusão das prévias de rescisão precisa de uma empresa, um colaborador, uma data "
                              "de notificação ou uma condição do filtro.");
    std::string where;
    for (const auto &cond : c)
        where += (where.empty() ? "" : " and ") + cond;
    TListaScript script;
    // The order matters: the second statement looks for employees whose requests are gone after
    // the first. A header stays while its employee has any request left, even one with another
    // reason or notice date.
    script.Add("delete from QRH_EMP_TRESCISAO_PREVIA FOL where " + where, params);
    script.Add("delete from " + prTabelaCabecalho +
               " FOL where not exists (select * from QRH_EMP_TRESCISAO_PREVIA PREV where PREV.BDCODEMP = "
               "FOL.BDCODEMP and PREV.BDCODCOL = FOL.BDCODCOL)");
    const std::string erro = TDAOFactory::Executa_Script(script);
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao excluir as prévias de rescisão: " + erro);
}

} // namespace folha::previa
