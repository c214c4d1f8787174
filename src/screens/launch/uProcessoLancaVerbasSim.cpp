/*
 * Launches one pay item, with its validity and formulas, for the employees a filtered query
 * returns. The base frame checks the dates as they are typed, and PodeIniciarProcesso checks them
 * again with the item before the run. The leaf supplies the query, opens a transaction in
 * InicioProcesso, writes the row FDados stands on in each Processo call, and commits or rolls back
 * in FimProcesso. FAberta and FLancados carry the open transaction and the count between these
 * steps, so they must run in that order.
 */
#include "screens/launch/uProcessoLancaVerbasSim.h"

#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>

namespace folha {

namespace {
std::string DataTexto(const TDataLancamento &d) {
    char s[16];
    // The remainders hold the parts to two, two and four digits, so the text fits the buffer: 5, 3
    // and 2024 give "05/03/2024", and parts left out print as zeros.
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.Dia % 100, d.Mes % 100, d.Ano % 10000);
    return s;
}
} // namespace

TfrProcessoLancaVerbasSim::TfrProcessoLancaVerbasSim(TComponent *prOwner) : TfrProcesso_Padrao_JOV(prOwner) {
    lbCodVerba.Caption = "* Verba:";
    lbFormulaReferencia.Caption = "Fórmula referência:";
    lbFormulaValor.Caption = "Fórmula valor:";
    lbFormulaReferenciaAux.Caption = "Fórmula referência auxiliar:";
    edFormulaReferencia.Name = "edFormulaReferencia";
    edFormulaValor.Name = "edFormulaValor";
    edFormulaReferenciaAux.Name = "edFormulaReferenciaAux";
    edCodVer.OnExit = [this] { BuscaVerba(); };
    // Leaving a first-date edit, or the day or month of the last, checks its date and empties a 0.
    for (TCampoTela *e : {&edDiaInicial, &edMesInicial, &edAnoInicial, &edDiaFinal, &edMesFinal})
        e->OnExit = [this, e] {
            // One handler serves both dates, so the edit's name tells which of them to read. The
            // check comes before a 0 is emptied, and either way the part counts as not given.
            const bool inicial = EhDataInicial(e->Name);
            const TDataLancamento d = inicial ? DataInicial() : DataFinal();
            if (!ValidaData(d.Dia, d.Mes, d.Ano) && e->CanFocus())
                Foco = e->Name;
            if (e->HasValue() && e->AsInteger() == 0)
                e->Text.clear();
        };
    edAnoFinal.OnExit = [this] {
        const TDataLancamento d = DataFinal();
        if (!ValidaData(d.Dia, d.Mes, d.Ano))
            Foco = edAnoFinal.Name;
    };
}

bool TfrProcessoLancaVerbasSim::ValidaData(int d, int m, int a) {
    const std::string motivo = MotivoDataInvalida(d, m, a, TTextoFevereiro::Infordados);
    if (motivo.empty())
        return true;
    DlgInfOk(motivo);
    return false;
}

std::string TfrProcessoLancaVerbasSim::GetDataIni() const { return DataTexto(DataInicial()); }
std::string TfrProcessoLancaVerbasSim::GetDataFim() const { return DataTexto(DataFinal()); }

bool TfrProcessoLancaVerbasSim::PodeIniciarProcesso() {
    for (const TDataLancamento &d : {DataInicial(), DataFinal()}) {
        if (!ValidaData(d.Dia, d.Mes, d.Ano))
            return false;
        // Stricter than ValidaData, which lets 29/02 pass without a year: here the current year
        // stands in, and the day is refused when that year has no 29 February.
        if (const std::string m = MotivoDiaForaDoMes(d); !m.empty()) {
            DlgInfOk(m);
            return false;
        }
    }
    if (!edCodVer.HasValue()) {
        Foco = edCodVer.Name;
        DlgInfOk("Verba não informada!");
        return false;
    }
    CreateDAO();
    const TConferenciaVerba c = ConfereVerbaLancamento(edCodVer.AsInteger());
    if (!c.Cadastrada) {
        DlgInfOk("Verba não cadastrada!");
        return false;
    }
    // The reminders are shown even when the item blocks the run, since the alimony text tells the
    // clerk where to launch it instead. The absence and health-plan reminders do not stop the
    // process.
    for (const std::string &a : c.Avisos)
        if (!a.empty())
            DlgInfOk(a);
    return !c.Bloqueia;
}

std::string TfrProcessoLancaVerbasSimColaboradores::GetSqlProcesso() {
    const std::string w = CondicaoFiltros("C.");
    // Processo reads both columns from each row, so they must stay in the list. With no filter the
    // where is left out and the query covers the whole table.
    return "select C.BDCODEMP, C.BDCODCOL from QRH_EMP_TCOLCON C" + (w.empty() ? "" : " where " + w) +
           " order by C.BDCODEMP, C.BDCODCOL";
}

void TfrProcessoLancaVerbasSimColaboradores::InicioProcesso() {
    TfrProcessoLancaVerbasSim::InicioProcesso();
    FLancados = 0;
    ConexaoAtual()->StartTransaction();
    FAberta = true;
}

void TfrProcessoLancaVerbasSimColaboradores::Processo() {
    const TDataLancamento i = DataInicial(), f = DataFinal();
    // The matching list is the launch's key: company, employee, item and start. Running again with
    // the same start replaces the end date and formulas of the stored row, while another start
    // adds a new row. Formulas are trimmed and upper-cased here, as their edits do not do it.
    ConexaoAtual()->Execute(
        "update or insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, "
        "BDDIAINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL, BDDIAFIMVSCOL, BDFORMULAREFCOL, BDFORMULAVALCOL, "
        "BDFORMULAREFAUXCOL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODVER, "
        "BDANOINIVSCOL, BDMESINIVSCOL, BDDIAINIVSCOL)",
        {Variant(FDados->FN("BDCODEMP").AsInteger()), Variant(FDados->FN("BDCODCOL").AsInteger()),
         Variant(edCodVer.AsInteger()), Variant(i.Ano), Variant(i.Mes), Variant(i.Dia), Variant(f.Ano), Variant(f.Mes),
         Variant(f.Dia), Variant(UpperCase(Trim(edFormulaReferencia.Text))),
         Variant(UpperCase(Trim(edFormulaValor.Text))), Variant(UpperCase(Trim(edFormulaReferenciaAux.Text)))});
    ++FLancados;
}

void TfrProcessoLancaVerbasSimColaboradores::FimProcesso() {
    // The launches are one transaction: a run that failed (or was cancelled) leaves none.
    if (FAberta) {
        // Must be decided before the count is reported: the rollback undoes the rows already
        // counted, so a cancelled run reports 0 employees, and a failed one gives no such message.
        if (FFalhou || fCancelaProcesso()) {
            ConexaoAtual()->Rollback();
            FLancados = 0;
        } else
            ConexaoAtual()->Commit();
        FAberta = false;
    }
    TfrProcessoLancaVerbasSim::FimProcesso();
    if (!FFalhou)
        DlgInfOk("Verba lançada para " + std::to_string(FLancados) + " colaboradores.");
}

} // namespace folha
