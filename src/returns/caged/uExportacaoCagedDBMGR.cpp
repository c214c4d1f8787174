// The CAGED run: each movement row classified (admission, dismissal, incoming or outgoing transfer, or the
// movement of a correction entry), its 240-character line built field by field, grouped per establishment
// and office, one file per office written beside a temporary name and renamed, each signed, and the export
// logs of the whole run written in one transaction after every file.
#include "returns/caged/uExportacaoCagedDBMGR.h"

#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace folha {

using namespace caged;

namespace {

std::string S(long long n) { return std::to_string(n); }

// A date without a value becomes eight zeros, so the field keeps its width in the line; 5 March
// 2024 gives 05032024.
std::string DDMMAAAA(TDateTime d) {
    if (d.DateNumber() <= 0)
        return std::string(8, '0');
    return Esq(S(d.Day()), 2) + Esq(S(d.Month()), 2) + Esq(S(d.Year()), 4);
}

// Null counts as false; the text is trimmed and compared without regard to case.
bool Verdade(const TField &f) { return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE"; }

// Both ends are included, so the first and the last day of a month belong to it.
bool Entre(TDateTime d, TDateTime de, TDateTime ate) {
    return d.DateNumber() >= de.DateNumber() && d.DateNumber() <= ate.DateNumber();
}

// Year and month as one number, 202403 for March 2024, the same form as the run's reference month,
// so the two compare directly.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }

// Occupations whose lines carry the toxicological exam; ExecutaRun leaves those columns blank for
// the others.
const int CodigosMotorista[] = {782310, 782320, 782405, 782410, 782415, 782505, 782510, 782515};

//! Writes the lines to a temporary file beside the path and renames it over the path: a run killed while
//! writing leaves the earlier file (or none), never a truncated one.
void GravaArquivo(const std::string &prCaminho, const TStringList &prLinhas) {
    namespace fs = std::filesystem;
    // What a killed run left under a temporary name of this file goes first.
    std::error_code e;
    const fs::path destino(prCaminho);
    // The prefix leaves out the process number, so leftovers of runs under other numbers match
    // too: for Caged.M03, each name that starts with Caged.M03.tmp.
    const std::string prefixo = destino.filename().string() + ".tmp";
    for (const auto &f : fs::directory_iterator(destino.parent_path(), e))
        if (f.path().filename().string().rfind(prefixo, 0) == 0)
            fs::remove(f.path(), e);
    // The temporary file sits in the target's own folder, hence on the same file system, which the
    // rename needs to replace the file in one step.
    const std::string temp = prCaminho + ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f)
            throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + prCaminho + "\"");
        for (const std::string &l : prLinhas)
            f << ParaWindows1252(l) << "\r\n";
        // Text may still wait in the buffer; flushing first lets the test below notice a full disk
        // before the rename puts the file in place.
        f.flush();
        if (!f) {
            std::remove(temp.c_str());
            throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + prCaminho + "\"");
        }
    }
    std::error_code erro;
    // The stream was closed at the end of its block, so the content is complete before the name
    // changes. On failure the temporary file is removed and the earlier file stays.
    std::filesystem::rename(temp, prCaminho, erro);
    if (erro) {
        std::remove(temp.c_str());
        throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + prCaminho + "\": " + erro.message());
    }
}

} // namespace

//! The CAGED education level (1 illiterate ... 11 doctorate) of the HR package's level (the eSocial
//! code: 1 illiterate ... 9 higher education, 10 postgraduate, 11 master's, 12 doctorate).
int TipoGrauInstrucaoToGrauInstrucao(int prGrau) {
    // Codes up to 9 pass unchanged and negative ones become 0; above that the CAGED scale is one
    // step behind, so 10 gives 9, 11 gives 10 and 12 gives 11.
    if (prGrau <= 9)
        return std::max(prGrau, 0);
    return prGrau - 1; // postgraduate counts as higher education
}

// Used by ExecutaRun in two cases: when there is nothing to export at the start, and when rows
// existed but none led to a record.
std::string TExportacaoCagedDBMGR::MensagemVazia() const {
    if (Acerto())
        return Diario() ? "Não há registros de acerto a serem exportados na data informada!"
                        : "Não há registros de acerto a serem exportados na competência informada!";
    return Diario() ? "Não há registros a serem exportados na data informada!"
                    : "Não há registros a serem exportados na competência informada!";
}

// Composes the path from the chosen folder, JOV.CAGED, the office and the month: /exp with
// ESC00012 in March gives /exp/JOV.CAGED/ESC00012/Caged.M03, or Acerto.M03 for corrections. The
// name holds no year, so a run for the same month of another year replaces the file.
std::string TExportacaoCagedDBMGR::GetNomeArquivoCaged(const std::string &prEscritorio) {
    namespace fs = std::filesystem;
    const std::string sep(1, char(fs::path::preferred_separator));
    std::string pasta = Trim(FArquivo ? FArquivo->Text : std::string());
    if (pasta.empty() || pasta.back() != sep[0])
        pasta += sep;
    // The search ignores case and includes the closing separator, which the step above has
    // ensured, so a folder that already ends in jov.caged does not get a second one.
    if (UpperCase(pasta).find("JOV.CAGED" + sep) == std::string::npos)
        pasta += "JOV.CAGED" + sep;
    if (!prEscritorio.empty()) {
        pasta += prEscritorio;
        if (pasta.back() != sep[0])
            pasta += sep;
        // Folders are created only when an office is given; with an empty argument the path is
        // merely composed.
        fs::create_directories(pasta);
    }
    const int mes = FReferencia ? FReferencia->GetData().Month() : 0;
    return pasta + (Acerto() ? "Acerto.M" : "Caged.M") + Esq(S(mes), 2);
}

// Clears the results of the previous run, then leaves the work to ExecutaRun. FGerou becomes true
// only after the logs are written, so a failed or empty run leaves it false.
void TExportacaoCagedDBMGR::Execute() {
    FArquivosGerados.clear();
    FEmpresasExportadas = FAdmitidos = FDemitidos = FTransferidos = 0;
    FMensagem.clear();
    FGerou = false;
    if (FInconsistencias_JOV)
        FInconsistencias_JOV->Clear();
    if (FStatus)
        FStatus->SetLabelPrincipal("Gerando arquivo de exportação, aguarde...");
    try {
        ExecutaRun();
    } catch (const std::exception &e) {
        // Rows appended before the failure are still pending in both managers and are dropped
        // here. The message is set before the exception goes on to the caller.
        FDAOExpCaged->RollbackGravacao();
        FDAOExpCagedCol->RollbackGravacao();
        FMensagem = std::string("Ocorreu um erro na geração do arquivo!\r") + e.what();
        throw;
    }
}

// The row loop only fills memory: the declarants with their lines, the deletions and the pending
// log rows. Files and logs follow once all lines exist. The searches leave their data sets
// positioned on the current company and employee, and the lambdas read those positions, so the
// searches must come before the calls.
void TExportacaoCagedDBMGR::ExecutaRun() {
    if (!TemInformacoes()) {
        FDAOExpCaged->RollbackGravacao();
        FDAOExpCagedCol->RollbackGravacao();
        FMensagem = MensagemVazia();
        DlgInfOk(FMensagem);
        return;
    }
    FDAOExpCaged->PrepareGravacao();
    FDAOExpCagedCol->PrepareGravacao();

    const int ref = RefMes();
    const TDateTime ini = PrimeiroDiaMes(ref), fim = UltimoDiaMes(ref), dia = FReferencia->GetData();
    // The reference is year times 100 plus month: 202402 splits into 2024 and 2 and gives 29 days.
    const int diasMes = DaysInMonth(ref / 100, ref % 100);
    const bool acerto = Acerto(), diario = Diario();
    const int tipoArquivo = acerto ? 1 : 0;
    // Period key of the log rows: 202403 for a monthly run, 20240315 for a daily one, which just
    // fills the 8 characters of the column.
    const std::string competencia = diario ? S(AnoMes(dia)) + Esq(S(dia.Day()), 2) : S(ref);

    // regA and regB point to the current office and company. The offices are held through
    // unique_ptr so that regA stays valid when the vector grows.
    std::vector<std::unique_ptr<TRegistroA>> declarantes;
    TRegistroA *regA = nullptr;
    TRegistroB *regB = nullptr;
    // logadas holds the companies that already have a log row; inativas holds the inactive
    // companies already reported, prefixed with 1 when skipped and 0 when exported all the same.
    std::set<std::string> logadas, inativas;
    std::vector<std::string> exclusoes;
    bool fezRegistro = false;

    const auto informativo = [&](const std::string &t) {
        if (FInconsistencias_JOV)
            FInconsistencias_JOV->Add_Informativo(t);
    };
    const auto erro = [&](const std::string &t) {
        if (FInconsistencias_JOV)
            FInconsistencias_JOV->Add_Erro(t);
    };
    // 2.1 and 4: each inactive company reported once; answers whether the row is skipped.
    const auto pulaInativa = [&](int emp, bool inativa, const std::string &nome) {
        const std::string k1 = "1." + S(emp), k0 = "0." + S(emp);
        if (inativas.count(k1))
            return true;
        if (inativas.count(k0) || !inativa)
            return false;
        // Without a company code in the filter an inactive company is left out; with one it is
        // exported and only a notice is given. The stored mark gives the company's later rows the
        // same answer without a second notice.
        if (!ValorInformado(FCodEmp)) {
            informativo("Empresa " + S(emp) + " - " + nome + " não foi exportada por estar inativa");
            inativas.insert(k1);
            return true;
        }
        inativas.insert(k0);
        informativo("Empresa " + S(emp) + " - " + nome + " está inativa");
        return false;
    };
    // 2.5 and 2.6: the declarant of the office and the establishment of the company.
    const auto posicionaRegistros = [&](int emp, bool prSemMovimento) {
        // Reads the current rows of FDAOEscritorio and FDAOEmp, so the caller must have positioned
        // both on this company.
        const int esc = FDAOEscritorio->FN("BDCODESC").AsInteger();
        if (!regA || regA->FCodEsc != esc) {
            regA = nullptr;
            // Rows need not come grouped by office: one met before is taken up again, so all its
            // companies end in the same file.
            for (const auto &a : declarantes)
                if (a->FCodEsc == esc)
                    regA = a.get();
            if (!regA) {
                declarantes.push_back(std::make_unique<TRegistroA>(esc, ref, Marcado(FCBAlteraEsc), FDAOEscritorio,
                                                                   Marcado(FCKSemMovimento)));
                regA = declarantes.back().get();
                regA->FInconsistencias = FInconsistencias_JOV;
            }
            regA->FNomeCont = FDAOEscritorio->FN("BDNOMECONT").AsString();
            regA->FCPFCont = Esq(Digitos(FDAOEscritorio->FN("BDCPFCONT").AsString()), 11);
            regA->FEmailCont = FDAOEscritorio->FN("BDEMAILCONT").AsString();
            // The establishment belongs to the previous office's record, so it is asked for again
            // from the new one.
            regB = nullptr;
        }
        if (!regB || regB->FCodEmp != emp) {
            // Exporting the same company, file kind and period again replaces its log row. The
            // deletion is only collected here; it runs ahead of the inserts at the end.
            exclusoes.push_back("delete from QRH_BASE_TEXPCAGED where BDCODEMP = " + S(emp) + " and BDTIPOEXPCAGED = " +
                                S(tipoArquivo) + " and BDCOMPEXPCAGED = '" + competencia + "'");
            const bool temTot = FDAOTotCol->SearchKey("BDCODEMP", {Variant(emp)});
            const std::string chave = Esq(S(emp), 6);
            // A company may come up again after another one; the set keeps it to one log row.
            if (!logadas.count(chave)) {
                FDAOExpCaged->Append();
                FDAOExpCaged->SetCODEMP(emp);
                FDAOExpCaged->SetTIPOEXPCAGED(tipoArquivo);
                FDAOExpCaged->SetCOMPEXPCAGED(competencia);
                // A company without a totals row, or one declared without movement, is logged with
                // 0.
                FDAOExpCaged->SetTOTMOVEXPCAGED(temTot && !prSemMovimento ? FDAOTotCol->FN("BDTOTCOL").AsInteger() : 0);
                FDAOExpCaged->Post();
                logadas.insert(chave);
            }
            regB = regA->GetAddRegistroB(emp, Marcado(FCBAlteraEmp), FDAOEmp, FDAOTotCol);
            ++FEmpresasExportadas;
        }
        fezRegistro = true;
    };

    TRH_COLCONMGR &c = *FDAOColCon;
    const int total = c.RecordCount();
    if (FStatus)
        FStatus->SetMaximoSecundario(total);
    // repetir is 0 on the first pass over a row and 1 once its admission has been dealt with. Only
    // proxima clears it, so a step to the next row must go through proxima, or the next employee
    // would start as already admitted.
    int repetir = 0, feitas = 0;
    c.First();
    while (!c.Eof()) {
        const int emp = c.FN("BDCODEMP").AsInteger(), col = c.FN("BDCODCOL").AsInteger();
        const std::string nome = c.FN("BDNOMCOL").AsString();
        const TDateTime adm = c.FN("BDDATAADMCOL").AsDateTime();
        const auto proxima = [&] {
            repetir = 0;
            c.Next();
            if (FStatus) {
                FStatus->SetLabelSecundario("Empresa " + S(emp) + ", colaborador " + S(col));
                FStatus->SetPosicaoSecundario(++feitas);
            }
        };
        if (pulaInativa(emp, Verdade(c.FN("BDSITEMP")), c.FN("BDNOMEMP").AsString())) {
            proxima();
            continue;
        }
        TTipoMovimentacaoCaged tipo = TTipoMovimentacaoCaged::tmcAdmissao;
        int codigo = 0, diaResc = 0, mesMov = 0;
        const bool temCBO = FDAOCBO->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)});
        const bool parcial = Verdade(c.FN("BDREGIMEPARCIALCOL"));
        const int regime = temCBO ? FDAOCBO->FN("BDREGJORTRAB").AsInteger() : 0;
        // Daily runs pass over part-time or regime 3 employees admitted from 11 to 30 November
        // 2017; the lower bound is exclusive, so the 10th goes through. The columns for these
        // regimes are filled in daily lines only from December 2017, near the end of the line.
        if (diario && temCBO && (parcial || regime == 3) &&
            adm.DateNumber() > TDateTime::EncodeDate(2017, 11, 10).DateNumber() &&
            adm.DateNumber() <= TDateTime::EncodeDate(2017, 11, 30).DateNumber()) {
            proxima();
            continue;
        }
        // The office decides the file, so a company without one is skipped before it is counted or
        // logged. The search also positions the data set that posicionaRegistros reads.
        if (!FDAOEscritorio->SearchKey("BDCODEMP", {Variant(emp)})) {
            proxima();
            continue;
        }
        FDAOEmp->SearchKey("BDCODEMP", {Variant(emp)});
        const std::vector<Variant> chave{Variant(emp), Variant(col)};
        // Each flag tells whether the search found this employee; the data set is read further
        // down only when its flag is true.
        const bool temResc = FDAORescisao->SearchKey("BDCODEMP;BDCODCOL", chave);
        const bool temTrans = FDAOTransferencia->SearchKey("BDCODEMP;BDCODCOL", chave);
        const bool temSal = FDAOSalario->SearchKey("BDCODEMP;BDCODCOL", chave);
        const bool temCalc = FDAOCOLCalc->SearchKey("BDCODEMP;BDCODCOL", chave);
        const bool temUF = FDAOUF->SearchKey("BDCODUF", {Variant(c.FN("BDCODUF").AsInteger())});
        posicionaRegistros(emp, false);

        // Salary (48-55), with the repeat mark of this pass.
        const Currency base = temSal ? FDAOSalario->FN("bdsalbasecol").AsCurrency() : Currency();
        const int tipoSal = c.FN("BDTIPOCOL").AsInteger();
        // The base salary stands, except for kind 2, where it is multiplied by the monthly hours
        // (zero when they are not found), and for kinds 3 and 4 without a base, where a full month
        // is projected from the amount paid.
        Currency salario = base;
        if ((tipoSal == 3 || tipoSal == 4) && base <= Currency()) {
            const std::string prefixo = tipoSal == 3 ? "0.001.3" : "0.001.1";
            if (FDAOVerbas->SearchKey("BDCODEMP;BDCODCOL;BDCLAVER", {Variant(emp), Variant(col), Variant(prefixo)})) {
                int faltas = 0;
                ParaCadaLinhaDoColaborador(FDAOFaltas, emp, col, [&](TDAOFactory &f) {
                    // An absence with its own reference month counts by that month, whatever its
                    // date; only without one does the date decide. One dated 28 February with
                    // reference 202403 counts in March.
                    const int refFal = f.FN("BDREFFAL").AsInteger();
                    const bool doMes = refFal ? refFal == ref : Entre(f.FN("BDDATAFAL").AsDateTime(), ini, fim);
                    faltas += doMes && f.FN("BDTIPOFAL").AsInteger() == 1 && f.FN("BDTIPODESCFAL").AsInteger() == 0;
                });
                int dias;
                // Days the amount paid covers. The admission pass counts to the month's end:
                // admitted on the 11th of a 30-day month, 30 - 11 + 1 = 20. The second pass counts
                // to the termination: leaving on the 20th gives 10. Absences are taken off in each
                // case.
                if (repetir == 0 && Entre(adm, ini, fim))
                    dias = fim.DateNumber() - adm.DateNumber() + 1 - faltas;
                else {
                    const TDateTime inicio = adm.DateNumber() > ini.DateNumber() ? adm : ini;
                    if (temResc)
                        dias = FDAORescisao->GetDATARESCISAO().DateNumber() - inicio.DateNumber() + 1 - faltas;
                    else if (temTrans)
                        dias = FDAOTransferencia->GetDATATRF().DateNumber() - inicio.DateNumber() + 1 - faltas;
                    else
                        dias = diasMes - faltas;
                }
                // Paid amount per day times the days of the month: 2000.00 for 20 days in a 30-day
                // month gives 100.00 a day and 3000.00.
                salario = Divide(FDAOVerbas->FN("BDVALVFN").AsCurrency(), Currency::FromUnits(dias), Currency()) *
                          int64_t(diasMes);
            }
        } else if (tipoSal == 2)
            salario = base * (temCalc ? FDAOCOLCalc->FN("bdhorasmensaiscol").AsCurrency() : Currency());

        // Movement part (58-69), kind, code and counters.
        std::string movimento;
        // Each branch below must leave exactly 12 characters in movimento: date (8), code (2) and
        // termination day (2). A shorter text would shift all the later columns.
        const int codAdm = c.FN("BDCODCAGEDADM").AsInteger();
        const std::string codAdmTexto = codAdm == 0 ? "  " : Esq(S(codAdm), 2);
        // Regular files pass true and corrections false. With true, an employee with a transfer
        // row becomes an incoming transfer, while admission kinds 3, 4, 5 and 7 are only counted
        // as transfers and keep the admission kind. With false the row counts as admitted.
        const auto admissao = [&](bool prTransfere) {
            movimento = DDMMAAAA(adm) + codAdmTexto + "  ";
            tipo = TTipoMovimentacaoCaged::tmcAdmissao;
            codigo = codAdm;
            if (temTrans && prTransfere)
                tipo = TTipoMovimentacaoCaged::tmcTransferenciaEntrada, ++FTransferidos;
            else if (prTransfere && (c.FN("BDTIPOADMCOL").AsInteger() == 3 || c.FN("BDTIPOADMCOL").AsInteger() == 4 ||
                                     c.FN("BDTIPOADMCOL").AsInteger() == 5 || c.FN("BDTIPOADMCOL").AsInteger() == 7))
                ++FTransferidos;
            else
                ++FAdmitidos;
        };
        const auto demissao = [&] {
            // Needs temResc, since it reads the termination found for this employee. A missing
            // code is reported but the line is still written, with 00.
            const TDateTime dr = FDAORescisao->GetDATARESCISAO();
            codigo = FDAORescisao->FN("bdcodmcag").AsInteger();
            diaResc = dr.Day();
            // A termination kind without its CAGED code makes the Ministry reject the line: the clerk is told.
            if (codigo == 0)
                erro("Empresa: " + S(emp) + ", colaborador: " + S(col) +
                     ". O tipo de rescisão não tem o código de movimentação do CAGED.");
            movimento = DDMMAAAA(adm) + Esq(S(codigo), 2) + Esq(S(diaResc), 2);
            // A nonzero movement kind marks the termination as an outgoing transfer, which goes to
            // the transfer counter and not to the dismissals.
            if (FDAORescisao->FN("BDTIPOMOV").AsInteger() != 0)
                tipo = TTipoMovimentacaoCaged::tmcTransferenciaSaida, ++FTransferidos;
            else
                tipo = TTipoMovimentacaoCaged::tmcRescisao, ++FDemitidos;
            mesMov = AnoMes(dr);
        };
        const auto transferencia = [&] {
            // Needs temTrans. The transfer date takes the place of the admission date in the line.
            const TDateTime dt = FDAOTransferencia->GetDATATRF();
            codigo = FDAOTransferencia->FN("bdcodmcagent").AsInteger();
            movimento = DDMMAAAA(dt) + Esq(S(codigo), 2) + "  ";
            tipo = TTipoMovimentacaoCaged::tmcTransferenciaEntrada;
            ++FTransferidos;
            mesMov = AnoMes(dt);
        };
        const bool segDes = Verdade(c.FN("BDSEGDESCOL"));
        int proximoRepetir = 0;
        if (!acerto) {
            // The admission is tested first, so that an employee who both came and left in the
            // month is declared in that order; the termination goes before the transfer.
            if (repetir == 0 && Entre(adm, ini, fim)) {
                if (!diario && segDes &&
                    FDaoColExportadosDiarios->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
                    repetir = 1; // declared in a daily file: only a dismissal is left to declare
                    continue;
                }
                admissao(true);
                // Admitted on the 5th and dismissed on the 20th gives two lines: this pass writes
                // the admission, and the mark brings the row back for the termination.
                if (temResc)
                    proximoRepetir = 1;
            } else if (temResc)
                demissao();
            else if (temTrans)
                transferencia();
            else if (!diario && segDes && repetir == 1) {
                proxima();
                continue;
            } else {
                // Nothing to declare for the movement: four blanks stand for code and day, and no
                // counter changes.
                movimento = DDMMAAAA(adm) + "    ";
                tipo = TTipoMovimentacaoCaged::tmcAdmissao;
                codigo = 0;
            }
        } else {
            const int tipoMov = c.FN("BDTIPOMOVACCAGED").AsInteger();
            // The month of the corrected movement is that of the admission unless demissao or
            // transferencia sets its own; the line and the check below both use it.
            mesMov = AnoMes(adm);
            if (tipoMov == 0)
                admissao(false);
            else if ((tipoMov == 1 || tipoMov == 3) && temResc)
                demissao();
            else if (tipoMov != 1 && tipoMov != 3 && temTrans)
                transferencia();
            else if (tipoMov == 2) {
                // A correction of kind 2 without a transfer row is declared with code 70 on the
                // admission date, the only date at hand.
                movimento = DDMMAAAA(adm) + "70  ";
                tipo = TTipoMovimentacaoCaged::tmcTransferenciaEntrada;
                codigo = 70;
                ++FTransferidos;
            } else {
                movimento = DDMMAAAA(adm) + "    ";
                tipo = TTipoMovimentacaoCaged::tmcAdmissao;
                codigo = 0;
            }
            // The clerk gets an error, but the correction line is still built and exported.
            if (ref == mesMov)
                erro("A competência informada no lançamento do acerto não pode ser a mesma da admissão e/ou "
                     "rescisão. Empresa: " +
                     S(emp) + ". Colaborador: " + S(col) + " - " + nome);
        }

        // The line.
        const std::string cpf = Digitos(Trim(c.FN("BDCPFCOL").AsString()));
        // A missing number becomes eleven zeros, which the notice after the line tests for.
        const std::string pis = Esq(Digitos(Trim(c.FN("BDPISCOL").AsString())), 11);
        const bool intermitente =
            c.FN("BDCATEGORIACOL").AsInteger() == 4 && c.FN("BDCATEGORIAESOCIAL").AsInteger() == 111;
        const std::string ctpsDig = Digitos(Trim(c.FN("BDCTPSCOL").AsString()));
        std::string serie = Trim(c.FN("BDSERIECTPSCOL").AsString());
        // A letter at the end of the series is cut off and reported: 123A becomes 123. Other
        // non-digits fall away silently in the next step.
        if (!serie.empty() && !std::isdigit(static_cast<unsigned char>(serie.back())) &&
            std::isalpha(static_cast<unsigned char>(serie.back()))) {
            serie.pop_back();
            informativo("O dígito da série da CTPS não pode ser uma letra. Empresa: " + S(emp) +
                        ". Colaborador: " + S(col) + " - " + nome);
        }
        serie = Digitos(serie);
        // Remembers whether the series came from the work card before the CPF or a zero takes its
        // place; the choice of state and the log row depend on it.
        const bool serieDoc = !serie.empty();
        // Without a series the last four CPF digits serve: 12345678901 gives 8901, and the card
        // number further down takes the first seven, 1234567.
        if (serie.empty())
            serie = cpf.size() >= 11 ? cpf.substr(7, 4) : std::string();
        if (serie.empty())
            serie = "0";
        std::string uf = "  ";
        const auto siglaDe = [&](int prUF) {
            return prUF > 0 && FDAOUF->SearchKey("BDCODUF", {Variant(prUF)}) ? Dir(Trim(FDAOUF->GetSIGLAUF()), 2)
                                                                             : std::string();
        };
        // With a work card the employee's state is used, or blanks if it was not found; otherwise
        // the company's, then the head office's. FDAOUF still stands on the employee's state here,
        // because siglaDe moves it only in the later branches.
        if (!ctpsDig.empty() || serieDoc)
            uf = temUF ? Dir(Trim(FDAOUF->GetSIGLAUF()), 2) : "  ";
        else if (const std::string s = siglaDe(c.FN("BDCODUFEMP").AsInteger()); !s.empty())
            uf = s;
        else if (const std::string m = siglaDe(c.FN("BDCODUFMATRIZ").AsInteger()); !m.empty())
            uf = m;
        const std::string cor = Trim(c.FN("bdcorcol").AsString());
        const char *cores = "924681"; // 0 not informed, 1 white, 2 black, 3 yellow, 4 brown, 5 indigenous
        // Translates by position: colour 4 takes the character at index 4, which is 8. An empty
        // value, or a first character outside 0 to 5, gives 9, the same as not informed.
        const std::string raca =
            cor.empty() || cor[0] < '0' || cor[0] > '5' ? "9" : std::string(1, cores[cor[0] - '0']);
        const bool deficiente = Verdade(c.FN("BDDEFCOL"));
        const int tipoDef = c.FN("bddeffisicocol").AsInteger();
        const int cbo = temCBO ? FDAOCBO->FN("BDCODCBO").AsInteger() : 0;
        const int grau = c.FN("bdgrauinstcol").AsInteger();
        const std::string sexo = c.FN("bdsexocol").AsString();
        const Currency horasSem = temCalc ? FDAOCOLCalc->FN("BDHORASSEMANAISCOL").AsCurrency() : Currency();

        // The fields follow the file's column order, so one added, dropped or resized moves all
        // those behind it. The salary must start at column 48 and the movement at 58.
        std::string l = acerto ? "X" : "C";
        l += Esq(FDAOEmp->FN("BDTIPOIDENT").AsString(), 1);
        l += Esq(Digitos(Trim(FDAOEmp->FN("BDCNPJEMP").AsString())), 14);
        // Only a marker: the line's number depends on its place in the office's file and is filled
        // in when the files are written.
        l += Sequencia;
        l += pis;
        l += sexo == "0" || UpperCase(sexo) == "F" ? "2" : "1";
        l += DDMMAAAA(c.FN("BDDATANASCCOL").AsDateTime());
        l += grau < 12 ? Esq(S(TipoGrauInstrucaoToGrauInstrucao(grau)), 2) : "09";
        l += "    ";
        l += Esq(TString_JOV::GetStrZero(salario, 8, 2), 8);
        // Only whole hours go out: 36.5 is cut to 36. Intermittent contracts get 01 whatever their
        // hours.
        l += intermitente ? "01" : Esq(S(horasSem.Raw() / Currency::Scale), 2);
        l += movimento;
        l += Dir(Trim(nome), 40);
        l += ctpsDig.empty() ? Esq(cpf.substr(0, 7), 8) : Esq(ctpsDig, 8);
        l += Esq(serie, 4);
        if (acerto) {
            // Seven columns that only corrections fill: the action, then the month before the
            // year, so 202403 is written as 032024. Regular lines hold blanks there.
            const int k = c.FN("BDTIPOCAGEDACCAGED").AsInteger();
            l += k == 0 ? "1" : k == 1 ? "2" : " ";
            l += Esq(S(mesMov % 100), 2) + Esq(S(mesMov / 100), 4);
        } else
            l += std::string(7, ' ');
        l += raca;
        l += deficiente ? "1" : "2";
        l += temCBO ? Esq(S(cbo), 6) : "000000";
        l += c.FN("bdvincempcol").AsInteger() == 9 ? "1" : "2";
        l += uf;
        l += Esq(S(tipoDef), 1);
        l += Esq(cpf, 11);
        l += Esq(Digitos(Trim(c.FN("BDCEPCOL").AsString())), 8);
        // The exam is required from 13 September 2017 in daily files and from September 2017 in
        // monthly ones, and only for the listed occupations.
        const bool exameAplica =
            (diario ? dia.DateNumber() >= TDateTime::EncodeDate(2017, 9, 13).DateNumber() : ref >= 201709) && temCBO &&
            std::find(std::begin(CodigosMotorista), std::end(CodigosMotorista), cbo) != std::end(CodigosMotorista);
        if (exameAplica) {
            // The movement kind must be settled by now, because it selects the exams. They come
            // latest first, so the first row is the one to declare.
            FDAOExameTox->Select_ExpExames(emp, col, int(tipo));
            FDAOExameTox->First();
            if (FDAOExameTox->Eof()) {
                erro("Empresa: " + S(emp) + ", colaborador: " + S(col) +
                     ". Não possui lançamento de exame toxicológico.");
                l += std::string(51, ' ');
            } else {
                TExameToxMGR &x = *FDAOExameTox;
                // Pending is tested before refused and wins when both are set. Each text is filled
                // with zeros to the 17 characters of the exam code: 8 + 9 and 6 + 11.
                l += x.GetPENDENTEEXAME_Bool() ? "PENDENTE" + std::string(9, '0')
                     : x.GetRECUSAEXAME_Bool() ? "RECUSA" + std::string(11, '0')
                                               : Esq(x.GetCODEXAME(), 17);
                l += DDMMAAAA(x.FN("BDDTEXAME").AsDateTime());
                l += Esq(Digitos(x.GetCNPJ()), 14);
                l += Dir(x.FN("BDSIGLAUF").AsString(), 2);
                l += Esq(x.GetCRM(), 10);
            }
        } else
            l += std::string(51, ' ');
        // Monthly files carry the three regime flags from November 2017, daily ones from December;
        // earlier periods hold three blanks.
        if (diario ? ref > 201711 : ref > 201710) {
            l += parcial ? "1" : "2";
            l += regime == 3 ? "1" : "2";
            l += intermitente ? "1" : "2";
        } else
            l += "   ";
        // The exam block adds 51 characters in each branch and the flags 3, which brings the line
        // to column 213; these 27 complete the 240.
        l += std::string(27, ' ');

        if (pis == "00000000000")
            informativo("Empresa: " + Trim(S(emp)) + ", colaborador: " + Trim(S(col)) + ". PIS não informado.");
        if (deficiente && tipoDef == 0)
            informativo("O campo deficiência está selecionado, porém falta informar o tipo de deficiência. Empresa: " +
                        S(emp) + ". Colaborador: " + S(col) + " - " + nome);

        // One log row per line, so an employee with admission and termination in the same month
        // gets two. The rows stay pending until the script at the end.
        TQRH_EMP_TEXPCAGEDMGR &g = *FDAOExpCagedCol;
        g.Append();
        g.SetCODEMP(emp);
        g.SetTIPOEXPCAGED(tipoArquivo);
        g.SetCOMPEXPCAGED(competencia);
        g.SetCODCOL(col);
        g.SetTIPOMOVEXPCAGEDCOL(int(tipo));
        g.SetPISEXPCAGEDCOL(c.FN("BDPISCOL").AsString());
        g.SetSEXOEXPCAGEDCOL(sexo);
        g.SetDATANASCEXPCAGEDCOL(c.FN("BDDATANASCCOL").AsDateTime());
        g.SetGRAUINSTEXPCAGEDCOL(grau);
        // The salary as declared, after any projection, and not the base on record.
        g.SetSALBASEEXPCAGEDCOL(salario);
        g.SetHORASSEMEXPCAGEDCOL(horasSem);
        g.SetCODMOVEXPCAGEDCOL(codigo);
        g.SetDATAADMEXPCAGEDCOL(adm);
        g.SetDIARESCEXPCAGEDCOL(diaResc);
        g.SetNOMEEXPCAGEDCOL(nome);
        g.SetCTPSEXPCAGEDCOL(ctpsDig.empty() ? cpf.substr(0, 7) : c.FN("BDCTPSCOL").AsString());
        // The log keeps the series as registered, letter included, or else the substitute sent in
        // the line.
        g.SetSERIEEXPCAGEDCOL(serieDoc ? Trim(c.FN("BDSERIECTPSCOL").AsString()) : serie);
        g.SetRACAEXPCAGEDCOL(cor);
        g.SetDEFEXPCAGEDCOL(tipoDef);
        g.SetTIPODEFEXPCAGEDCOL(tipoDef);
        g.SetCBOEXPCAGEDCOL(cbo);
        g.SetAPRENDEXPCAGEDCOL(c.FN("bdvincempcol").AsInteger());
        g.SetUFCTPSEXPCAGEDCOL(Trim(uf));
        g.SetCPFEXPCAGEDCOL(c.FN("BDCPFCOL").AsString());
        g.SetCEPEXPCAGEDCOL(c.FN("BDCEPCOL").AsString());
        g.Post();
        // regB is set, because posicionaRegistros ran for this company earlier in the same pass.
        regB->AddRegistroC(l);

        if (proximoRepetir == 1)
            repetir = 1; // the same row again, for its dismissal
        else
            proxima();
    }

    // 4. Establishments without movement.
    if (Marcado(FCKSemMovimento)) {
        // The companies are gathered from the movement rows themselves, so one whose rows were all
        // skipped above is not declared here as being without movement.
        std::set<int> comMovimento;
        for (c.First(); !c.Eof(); c.Next())
            comMovimento.insert(c.FN("BDCODEMP").AsInteger());
        for (FDAOEmp->First(); !FDAOEmp->Eof(); FDAOEmp->Next()) {
            const int emp = FDAOEmp->FN("BDCODEMP").AsInteger();
            // The full name is read only if the query brought that column; otherwise the short
            // name goes into the notice.
            const std::string nomeEmp = FDAOEmp->FindField("BDNOMEMP") >= 0 ? FDAOEmp->FN("BDNOMEMP").AsString()
                                                                            : FDAOEmp->FN("BDNOMREDUZEMP").AsString();
            // The inactive check comes first so that its notice is given for these companies too.
            // The office search must stay in the condition: it positions the row that
            // posicionaRegistros reads.
            if (pulaInativa(emp, Verdade(FDAOEmp->FN("BDSITEMP")), nomeEmp) || comMovimento.count(emp) ||
                !FDAOEscritorio->SearchKey("BDCODEMP", {Variant(emp)}))
                continue;
            if (regB && regB->FCodEmp == emp)
                continue;
            posicionaRegistros(emp, true); // logged with a count of 0
        }
    }

    // 4. The files, one per office.
    TComponent dono;
    TARQUIVOS_JOVMGR *arquivos = TARQUIVOS_JOVMGR::CreateMgr(&dono, false);
    for (const auto &a : declarantes) {
        // Numbering starts again at 1 in each office's file and works on this list, once the order
        // of its lines is final.
        TStringList linhas = a->GetRegistros();
        for (size_t i = 0; i < linhas.size(); ++i) {
            const std::string numero = Esq(S(long(i + 1)), 5);
            // Replaces each marker in the line, the third line getting 00003. Five characters are
            // exchanged for five, so the columns do not move.
            for (size_t p; (p = linhas[i].find(Sequencia)) != std::string::npos;)
                linhas[i].replace(p, 5, numero);
        }
        const std::string caminho = GetNomeArquivoCaged("ESC" + Esq(S(a->FCodEsc), 5));
        // The file must be in place under its final name before it is signed. If a later office
        // fails, the files already written stay on disk, while the logs are not written.
        GravaArquivo(caminho, linhas);
        arquivos->AssinaArquivoCaged(caminho);
        FArquivosGerados.push_back({a->FCodEsc, caminho, int(linhas.size()), a->FTotRegB});
    }

    // 5. The logs of the run, in one transaction after every file.
    if (!declarantes.empty() && fezRegistro) {
        // The deletions go in before the inserts; the other way round they would remove the rows
        // just logged.
        TListaScript script;
        for (const std::string &e : exclusoes)
            script.Add(e);
        script.AddAll(std::move(*FDAOExpCaged->CommitGravacaoScript()));
        script.AddAll(std::move(*FDAOExpCagedCol->CommitGravacaoScript()));
        // Failure comes back as text, empty on success. Throwing hands it to Execute, which drops
        // the pending rows and sets the error message.
        if (const std::string falha = TDAOFactory::Executa_Script(std::move(script)); !falha.empty())
            throw EDadosInvalidos(falha);
        FDAOExpCaged->RollbackGravacao(); // written: nothing stays pending
        FDAOExpCagedCol->RollbackGravacao();
        FGerou = true;
        FMensagem = "Arquivo gerado com sucesso!\r\r^Empresas exportadas: " + S(FEmpresasExportadas) + "\r" +
                    "^Admitidos no mês: " + S(FAdmitidos) + "\r" + "^Demitidos no mês: " + S(FDemitidos) + "\r" +
                    "^Transferidos no mês: " + S(FTransferidos);
    } else {
        // Reached when rows existed but each was skipped: no file was written, and the user gets
        // the same message as for an empty period.
        FDAOExpCagedCol->RollbackGravacao();
        FDAOExpCaged->RollbackGravacao();
        FMensagem = MensagemVazia();
    }
    DlgInfOk(FMensagem);
}

} // namespace folha
