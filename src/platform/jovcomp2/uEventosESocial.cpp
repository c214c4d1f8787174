/*
 * Writes the fields set on an event object as rows of the eSocial tables, and reads them back to
 * tell whether a month is closed. The caller sets company, worker and dates before executing, and
 * a current connection must exist for each query or write. Exclusions and reopenings are inserted
 * under a generated key, while a leave replaces its earlier row. A reopening does not touch the
 * closing row: the closed-month test looks for both.
 */
#include "platform/jovcomp2/uEventosESocial.h"

#include "platform/Variant.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

// No earlier row is looked for, so asking twice for the same exclusion inserts twice. The last
// three values describe a pay statement; a termination passes them empty.
void RegistraExclusao(int prCodEmp, int prCodCol, int prRef, const char *prEvento, const Variant &prIdDemonstrativo,
                      const Variant &prTipoCalculo, const Variant &prTipoEvento) {
    TConexao &con = *ConexaoAtual();
    const int64_t chave = con.GenId("GEN_QRH_ESOCIAL_EXCLUSOES");
    con.Execute("insert into QRH_ESOCIAL_EXCLUSOES (BDCHAVE, BDCODEMP, BDCODCOL, BDREF, BDEVENTO, "
                "BDIDDEMONSTRATIVO, BDTIPOCALCULO, BDTIPOEVT) values (?, ?, ?, ?, ?, ?, ?, ?)",
                {Variant(chave), Variant(prCodEmp), Variant(prCodCol), Variant(prRef), Variant(std::string(prEvento)),
                 prIdDemonstrativo, prTipoCalculo, prTipoEvento});
}

} // namespace

int ContaExclusoesESocial() {
    // The count spans all companies and employees, so a caller finds what it added as the
    // difference between two calls.
    return ConexaoAtual()->Query("select count(*) from QRH_ESOCIAL_EXCLUSOES").rows.at(0).at(0).AsInteger();
}

void TevtPadraoJOV::ExecuteExclusaoRemun(const std::string &prIdDemonstrativo, int prTipoCalculo, int prReferencia,
                                         int prTipoEvento) {
    RegistraExclusao(FCodigoEmpresa, FCodigoColaborador, prReferencia, "S-1200", Variant(prIdDemonstrativo),
                     Variant(prTipoCalculo), Variant(prTipoEvento));
    // The exclusion is recorded before the dialog appears. The flag keeps the message to one
    // showing per object, so an object reused for many statements does not repeat it.
    if (FMostrarMensagemFechamento && !FApresentouMensagemFechamento) {
        DlgInfOk("Foram registradas exclusões de eventos de remuneração no eSocial: envie-as e feche de novo os "
                 "eventos periódicos do mês.");
        FApresentouMensagemFechamento = true;
    }
}

void TevtExclusaoTolvo::ExecuteDesligamento() {
    RegistraExclusao(FCodigoEmpresa, FCodigoColaborador, FReferencia, "S-2299", Variant(), Variant(), Variant());
}

bool TevtAfastTempTolvo::ExecuteColCon_Terc(bool prTerceiro) {
    // Checked before the write because these three values, with the event code, identify the row.
    // The warning needs a list, but the false result comes back with or without one.
    if (FCodigoEmpresa <= 0 || FCodigoColaborador <= 0 || FDataEvento.IsNull()) {
        if (FInconformidade)
            FInconformidade->Add_Atencao("Empresa: " + std::to_string(FCodigoEmpresa) + ", Colaborador: " +
                                         std::to_string(FCodigoColaborador) +
                                         ". Afastamento sem data de início: o evento S-2230 não foi gerado.");
        return false;
    }
    // Recalculating a leave with the same start overwrites its origin, third-party mark and
    // timestamp. A changed start matches no row, so it adds one and leaves the former in place.
    ConexaoAtual()->Execute("update or insert into QRH_ESOCIAL_AFASTAMENTOS (BDCODEMP, BDCODCOL, BDDATAEVENTO, "
                            "BDEVENTO, BDMOTIVO, BDTERCEIRO, BDORIGEM, BDDATAREGISTRO) values (?, ?, ?, 'S-2230', "
                            "'15', ?, ?, current_timestamp) matching (BDCODEMP, BDCODCOL, BDDATAEVENTO, BDEVENTO)",
                            {Variant(FCodigoEmpresa), Variant(FCodigoColaborador), Variant(FDataEvento),
                             Variant(std::string(prTerceiro ? "TRUE" : "FALSE")), Variant(FOrigem)});
    return true;
}

// Closed means that a closing row exists and no reopening of the same month and annual flag
// applies to it. If branch 2 has head office 1, a reopening stored for 1 also opens the month for
// 2.
bool TevtFechaEvPerTolvo::EstaFechado(TComponent *, int prCodEmp, int prReferencia, bool prAnual) {
    // A reopening recorded for the company, its head office or the owner of its partnership opens the
    // month again until it is closed anew (the closing process clears the reopenings).
    const TQueryResult r = ConexaoAtual()->Query(
        "select count(*) from QRH_ESOCIAL_FECHAMENTO F where F.BDCODEMP = ? and F.BDREF = ? and F.BDANUAL = ? and "
        "not exists (select 1 from QRH_ESOCIAL_REABERTURAS R where R.BDREF = F.BDREF and R.BDANUAL = F.BDANUAL and "
        "(R.BDCODEMP = F.BDCODEMP or R.BDCODEMP = (select E.BDCODMATRIZ from TEMPRESAS E where E.BDCODEMP = "
        "F.BDCODEMP) or R.BDCODEMP in (select S.BDCODEMP from TEMPRESAS_SCP S where S.BDCODEMPSCP = F.BDCODEMP)))",
        {Variant(prCodEmp), Variant(prReferencia), Variant(std::string(prAnual ? "TRUE" : "FALSE"))});
    return !r.rows.empty() && r.rows[0][0].AsInteger() > 0;
}

void TevtReabreEvPerTolvo::Execute() {
    TConexao &con = *ConexaoAtual();
    const int64_t chave = con.GenId("GEN_QRH_ESOCIAL_REABERTURAS");
    // FDataEvento supplies both the month and the event date. The annual flag is written as the
    // same TRUE or FALSE text that EstaFechado compares, so a monthly reopening leaves the annual
    // closing in force.
    con.Execute("insert into QRH_ESOCIAL_REABERTURAS (BDCODREAB, BDCODEMP, BDREF, BDANUAL, BDEVENTO, BDDATAEVENTO, "
                "BDFORCARINCLUSAO) values (?, ?, ?, ?, 'S-1298', ?, ?)",
                {Variant(chave), Variant(FCodigoEmpresa), Variant(FDataEvento.Referencia()),
                 Variant(std::string(FAnual ? "TRUE" : "FALSE")), Variant(FDataEvento),
                 Variant(std::string(FForcarInclusao ? "TRUE" : "FALSE"))});
}

} // namespace folha
