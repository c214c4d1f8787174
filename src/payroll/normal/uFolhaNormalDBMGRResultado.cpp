// The normal payroll's result of an employee written into the write sets: the header and its texts,
// the bases, the instalments, the item details and the alimony shares.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalResultadoMes.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

namespace {
// Calendar order matters here: GravaBases pairs entry m with r.Direito13PBM[m], so a swapped name
// would store one month's right under another.
const char *const kMeses[12] = {"BDJAN", "BDFEV", "BDMAR", "BDABR", "BDMAI", "BDJUN",
                                "BDJUL", "BDAGO", "BDSET", "BDOUT", "BDNOV", "BDDEZ"};
// Zero and positive amounts pass unchanged; -0.01 becomes 0.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
//! Characters of a UTF-8 text (the bytes that do not continue a character).
size_t Caracteres(const std::string &texto) {
    // Column sizes are compared in characters, not bytes: "mês" takes four bytes in UTF-8 but
    // counts as 3, because the second byte of "ê" has the form 10xxxxxx and is skipped.
    size_t n = 0;
    for (unsigned char b : texto)
        n += (b & 0xC0) != 0x80;
    return n;
}
} // namespace

// Throws EDadosInvalidos when the text is longer than its column. A text of exactly the column's
// size passes, and a field the dataset does not have is not checked.
void TFolhaNormalMGR::VerificaTexto(const TDAOFactory &prDao, const char *prCampo, const std::string &prTexto) {
    const int i = prDao.FindField(prCampo);
    if (i < 0)
        return;
    // A size of 0 or less is taken as no limit.
    const int tamanho = prDao.FieldDef(i).size;
    if (tamanho > 0 && Caracteres(prTexto) > size_t(tamanho))
        throw EDadosInvalidos(prDao.TableName() + ": o texto de " + prCampo + " tem " +
                              std::to_string(Caracteres(prTexto)) + " caracteres; a coluna aceita " +
                              std::to_string(tamanho) + ".");
}

// Covers each calculated item, including those with value 0 that PostFolhaNormal later leaves out,
// so an overlong text on such an item also refuses the employee. FVerbasGravacao serves only for
// its field sizes here; no record is touched.
void TFolhaNormalMGR::VerificaTextosVerbas(const TVerbasCalc &prVerbas) {
    for (const auto &v : prVerbas) {
        VerificaTexto(*FVerbasGravacao, "BDCOMPESP", v->wDescCompOrigemVerba);
        VerificaTexto(*FVerbasGravacao, "BDFORMREFAUX", v->wDescFormRefAux);
        VerificaTexto(*FVerbasGravacao, "BDFORMREF", v->wDescFormRef);
        VerificaTexto(*FVerbasGravacao, "BDFORMVAL", v->wDescFormVal);
    }
}

// Returns false when the accounting refuses the employee and true once the whole result is written
// to the sets. An overlong text or an unbalanced batch raised by AddOnLine leaves as an exception
// instead. The refusals come before the first write, so a refused employee leaves no partial
// result in the sets.
bool TFolhaNormalMGR::PostFolhaNormal(TCalculo *prCalculo, const TResultadoFolhaNormal &r) {
    FCalculo = prCalculo;
    TCalculo &calc = *prCalculo;
    // The count before AddOnLine is the reference point: only errors added by this employee's
    // postings refuse him, not those already listed for earlier ones.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    FServicoAutomatico = r.FolhaAutomatica;
    try {
        AddOnLine(prCalculo, calc.GetIntCalc());
    } catch (const TErroContabilizacao &) {
        // A balanced batch may still be written; an unbalanced one stops the employee.
        if (!FContabiliza || !FContabiliza->Debito_Credito_Lote_OK(false))
            throw;
    }
    // Without an inconsistency list this is true, and the balance of the batch alone decides.
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (!semErros || (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))) {
        // Postings that do not balance with no error of their own: the refusal is named all the same.
        if (semErros && FInconsistencias) {
            // Added only when AddOnLine reported nothing itself, so that the user sees the debit
            // and credit totals that differ and not a silent refusal.
            const std::string emp = std::to_string(calc.GetCODEMP()), col = std::to_string(calc.GetCODCOL());
            FInconsistencias->Add_Erro("Empresa: " + emp + ", Colaborador: " + col + " - " + calc.GetNOMCOL() +
                                           ": os lançamentos contábeis não conferem (débito " +
                                           FContabiliza->FValor_Debito_Lote.ToString(2) + ", crédito " +
                                           FContabiliza->FValor_Credito_Lote.ToString(2) + "); nada foi gravado.",
                                       TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
        }
        // The refused employee's postings must not stay in the batch when the caller goes on to
        // the next one.
        if (FContabiliza)
            FContabiliza->ClearContabilizacaoLote();
        return false;
    }
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia;
    const TVerbasCalc &verbas = *calc.FVerbas;
    // A text that does not fit its column refuses the employee before anything is queued.
    VerificaTextosVerbas(verbas);

    const TDateTime pagamento = calc.GetDataPagamento();
    // The deletions of the earlier result enter FListaExclusao before the instalment updates that
    // AtualizaParcelas adds to the same list. A recalculation and an apportionment-only run both
    // set the same flag.
    FListaExclusao.AddAll(ExclusaoCalculo(e, c, ref, calc.FRecalcula || calc.FApenasRateio, r.SubstituiMediasPagas));
    AtualizaParcelas(e, c, r);

    // The INSS items of the month and of vacation paid in the payroll (the last of each wins).
    Currency inssMes, inssFeriasFolha;
    // Both amounts stay 0 when the employee has no such item; GravaBases uses them only to decide
    // on its vacation rule.
    for (const auto &v : verbas) {
        if (v->ClaVer("9.010.0.0"))
            inssMes = v->wValor;
        if (v->ClaVer("9.010.0.2"))
            inssFeriasFolha = v->wValor;
    }

    // From this Append to the next Post the setters, those in GravaBases included, fill a single
    // header record.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFFN(ref);
    SetDATAPGTOFN(pagamento);
    SetDATAPREVCALCULO(r.DataPrevisaoCalculo);
    SetFOLHAAUTOMATICA_Bool(r.FolhaAutomatica);
    GravaBases(r, inssMes, inssFeriasFolha, calc.GetCategoriaeSocial(), calc.GetPercRAT());
    SetDEBITOFN(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    SetCREDITOFN(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    Post();
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    // The batch totals are read back from the header, not from r, so they follow the rules applied
    // in GravaBases: when the month's INSS was moved to the vacation, it counts as 0 here.
    TTotaisLote totais;
    totais.Colaboradores = 1;
    totais.INSS = GetINSSFN();
    totais.IRRF = GetIRRFFN();
    totais.FGTS = GetFGTSFN();
    totais.Debito = GetDEBITOFN();
    totais.Credito = GetCREDITOFN();

    // Items with a value, and those of class 0.855 even at 0.
    TVerbaFNMGR &vg = *FVerbasGravacao;
    // A skipped item is neither written nor summed. The sums gathered in this loop are what the
    // net amount is later computed from.
    for (const auto &v : verbas) {
        if (v->wValor.IsZero() && !v->ClaVer("0.855"))
            continue;
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        vg.Post();
        vg.Append();
        vg.SetCODEMP(e);
        vg.SetCODCOL(c);
        vg.SetREFFN(ref);
        gravacao_verbas::CopiaVerbaFN(vg, *v);
        vg.SetVALVFN(v->wValor);
        vg.SetVALVIFN(v->wValorInt);
        vg.SetORVERBAFN(int(v->wOrVerba));
        gravacao_verbas::CopiaFormulasVerba(vg, *v);
        vg.Post();
    }

    if (FDAOHist_Detalhe)
        FDAOHist_Detalhe->PostHistorico(e, c, ref, r.CalcFolCompFN, r.Detalhe);
    if (r.Detalhe)
        GravaDetalhes(e, c, ref, *r.Detalhe, verbas, r.TipoCalculo);
    if (FDAODepPensao)
        GravaPensoes(calc, e, c, ref, pagamento);
    // Needs the item loop finished: earnings of 3,000.00 and discounts of 800.00 give 2,200.00.
    // This net serves the batch totals only; the header stores r.Liquido. Adding to FTotaisLote
    // last keeps refused employees out of the totals.
    totais.Liquido = totais.Proventos - totais.Descontos;
    FTotaisLote += totais;
    return true;
}

// Only sets fields, so the caller must have appended the header record and must post it
// afterwards. The two INSS items decide where the month's INSS is stored; the amounts themselves
// come from r.
void TFolhaNormalMGR::GravaBases(const TResultadoFolhaNormal &r, Currency prINSSMes, Currency prINSSFeriasFolha,
                                 int prCategoria, Currency prPercRAT) {
    // INSS, with the vacation rule: a month whose INSS item is 0 and whose base is negative while
    // vacation paid in the payroll carries INSS stores the month's base and value on the vacation.
    const bool regraFerias =
        prINSSMes.IsZero() && r.BaseINSS < Currency() && r.BaseINSSFeFol > Currency() && prINSSFeriasFolha > Currency();
    // With a month base of -200.00 and a vacation base of 1,500.00, the rule stores 0 for the
    // month and 1,300.00 on the vacation. The INSS values are merged the same way, while both
    // rates stay as calculated.
    SetBINSSFN(regraFerias ? Currency() : r.BaseINSS);
    SetALIQINSSFN(r.AliqINSS);
    SetINSSFN(regraFerias ? Currency() : r.ValINSS);
    SetBINSSFEFOLFN(regraFerias ? r.BaseINSS + r.BaseINSSFeFol : r.BaseINSSFeFol);
    SetINSSFEFOLFN(regraFerias ? r.ValINSS + r.ValINSSFeFol : r.ValINSSFeFol);
    SetALIQINSSFEFOLFN(r.AliqINSSFeFol);
    // The footer fields keep the month's amounts as calculated, even when the vacation rule has
    // zeroed the fields above.
    SetBASEINSSRODAPE(r.BaseINSS);
    SetVALORINSSRODAPE(r.ValINSS);
    SetBINSSAPFN(r.BaseINSSAP);
    SetINSSAPFN(r.ValorINSSAP);
    SetBINSS13APFN(r.BaseINSS13AP);
    SetINSS13APFN(r.ValorINSS13AP);
    // The 13th salary's INSS only at a termination in the month or for categories 107 and 108.
    const bool inss13 = r.DemitidoNoMes || prCategoria == 107 || prCategoria == 108;
    // A negative 13th base stores base and rate as 0, but the INSS value is tested on its own
    // sign.
    const bool base13Negativa = r.BaseINSS13 < Currency();
    // Stored only when lower than the full 13th base: 1,000.00 against 1,500.00 stores 1,000.00,
    // while equal amounts store 0.
    SetBINSSMV13FN(inss13 && r.BaseINSSCalcMV13 < r.BaseINSS13 ? r.BaseINSSCalcMV13 : Currency());
    // The base already paid is taken off: 5,000.00 with 2,000.00 paid stores 3,000.00. Unlike the
    // 13th's IRRF base below, the difference is not held at 0.
    SetBINSS13FN(inss13 && !base13Negativa ? r.BaseINSS13 - r.BINSS13Pago : Currency());
    SetALIQINSS13FN(inss13 && !base13Negativa ? r.AliqINSS13 : Currency());
    SetINSS13FN(inss13 ? Max0(r.ValINSS13) : Currency());
    SetBINSSMVFN(r.BaseINSSCalcMV);
    // A new base of 0 falls back to BaseMV plus the month's INSS base, provided BaseMV is not 0;
    // otherwise the new base is stored as it came.
    SetBASEINSSNMVNOVO(r.BINSSNMVNovo.IsZero() && !r.BaseMV.IsZero() ? r.BaseMV + r.BaseINSS : r.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(r.BINSS13MVNovo);
    SetMAIORREMFN(r.ValMaiorRem);
    // Accident-risk bases only for a contract with a rate.
    const bool rat = !prPercRAT.IsZero();
    // Uses the bases from r, before the vacation rule. The sum is the same either way: -200.00
    // plus 1,500.00 is 1,300.00. The next field repeats the vacation part already contained in
    // this one.
    SetBRATAPOFN(rat ? r.BaseINSS + r.BaseINSSFeFol : Currency());
    SetBRATAPOFEFN(rat ? r.BaseINSSFeFol : Currency());
    SetBRATAPO13FN(rat ? r.BaseINSS13 : Currency());
    // IRRF
    SetBIRRFFN(r.BaseIR);
    SetALIQIRRFFN(r.AliqIR);
    SetIRRFFN(r.ValIR);
    SetBIRRFFEFN(r.BaseIRFe);
    SetIRRFFEFN(r.ValIRFe);
    // If more was already paid than the base now holds, 0 is stored: 4,000.00 with 4,500.00 paid
    // does not become -500.00.
    SetBIRRF13FN(Max0(r.BaseIR13 - r.BIR13Pago));
    SetALIQIRRF13FN(r.AliqIR13);
    SetIRRF13FN(r.ValIR13);
    SetDEPFN(r.DepIrCalc);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    SetTIPODEDUCAODECIMO(r.TipoDeducaoUtilizadaDecimo);
    SetVALORDIFERENCADEDUCAODECIMO(r.DiferencaDeducoesDecimo);
    SetBASEIRRFRODAPE(r.BaseIR);
    SetVALORIRRFRODAPE(r.ValIR);
    SetBASEIRBRUTARED(r.BaseIRBruta);
    SetBASEIR13BRUTARED(r.BaseIR13Bruta);
    SetVALORIRBRUTARED(r.ValorIRBruto);
    SetVALORIR13BRUTARED(r.ValorIR13Bruto);
    SetVALORRED(r.ValorRedutor);
    SetVALOR13RED(r.Valor13Redutor);
    // FGTS
    SetBFGTSFN(r.BaseFGTS);
    SetFGTSFN(r.ValFGTS);
    SetFGTSCSFN(r.ValFGTSCS);
    SetBFGTSFEFN(r.BaseFGTSFeFol);
    SetFGTSFEFN(r.ValFGTSFeFol);
    SetFGTSFEIND(r.ValFGTSFeInd);
    SetBFGTS13FN(r.BaseFGTS13);
    SetFGTS13FN(r.ValFGTS13);
    SetFGTS13CSFN(r.ValFGTSCS13);
    SetFGTS13IND(r.ValFGTS13Ind);
    SetBASEFGTSMESESOCIAL(r.BaseFGTSMensal_eSocial);
    SetVALORFGTSMESESOCIAL(r.ValorFGTSMensal_eSocial);
    SetBASEFGTS13ESOCIAL(r.BASEFGTS13_eSocial);
    SetVALORFGTS13ESOCIAL(r.ValorFGTS13_eSocial);
    SetBASEFGTSINDESOCIAL(r.BaseFGTSIndenizado_eSocial);
    SetVALORFGTSINDESOCIAL(r.ValorFGTSIndenizado_eSocial);
    // PIS, family allowance, maternity pay (base and value hold the same amount)
    SetBASEPISFN(r.BaseFNPIS);
    SetBASEPISFEFN(r.BaseFEPIS);
    SetBASEPIS13FN(r.Base13PIS);
    SetBSALFAMFN(r.BaseSF);
    SetSALFAMFN(r.ValorSFVerba);
    SetBSALMATEMPFN(r.BaseMaternidade);
    SetSALMATEMPFN(r.BaseMaternidade);
    SetBSALMATEMPFNFN(r.BaseMaternidadeFN);
    SetSALMATEMPFNFN(r.BaseMaternidadeFN);
    SetBSALMATEMP13FN(r.BaseMaternidade13FN);
    SetSALMATEMP13FN(r.BaseMaternidade13FN);
    // Other bases and totals
    SetBRAISFN(r.ValRais);
    SetSALBASEFN(r.SalBaseDiaFolha);
    SetSALBASEHE(r.BaseHE);
    SetLiquido(r.Liquido);
    SetVALORCOVID19FN(r.ValorCovid19Verba);
    // The rights are stored as the texts "TRUE" and "FALSE", one field per month, so
    // r.Direito13PBM must hold twelve entries.
    for (int m = 0; m < 12; ++m)
        FieldByName(kMeses[m]).SetValue(Variant(std::string(r.Direito13PBM[size_t(m)] ? "TRUE" : "FALSE")));
}

void TFolhaNormalMGR::AtualizaParcelas(int e, int c, const TResultadoFolhaNormal &r) {
    AtualizaParcelasScript(FListaExclusao, e, c, r);
}

// Queues three updates for each instalment: normal payroll, vacation and advance. They are updates
// only, so an instalment without a row in the table gets none.
void TFolhaNormalMGR::AtualizaParcelasScript(TListaScript &prScript, int e, int c, const TResultadoFolhaNormal &r) {
    // One prepared statement per shape, the amounts and texts bound.
    static const std::string normal = "update QRH_EMP_TPARCELAMENTOS_ITENS set BDVALORDESC = ?, BDDESCCALCPAR = ?, "
                                      "BDMAXIMOPAR = ?, BDVALORDESC_NOR = ? where BDCODEMP = ? and BDCODCOL = ? and "
                                      "BDCODPARC = ? and BDPARCELAPI = ?";
    static const std::string ferias = "update QRH_EMP_TPARCELAMENTOS_ITENS set BDVALORDESC_FER = ?, "
                                      "BDDESCCALCPAR_FER = ?, BDMAXIMOPAR_FER = ? where BDCODEMP = ? and "
                                      "BDCODCOL = ? and BDCODPARC = ? and BDPARCELAPI = ?";
    static const std::string adiantamento =
        "update QRH_EMP_TPARCELAMENTOS_ITENS set BDVALORDESC_ADS = ?, BDDESCCALCPAR_ADS = ?, BDMAXIMOPAR_ADS = ?, "
        "BDDESCCALCPROPPAR_ADS = ? where BDCODEMP = ? and BDCODCOL = ? and BDCODPARC = ? and BDPARCELAPI = ?";
    // One description and one maximum apply to the employee and are repeated on each of his
    // instalments.
    const Variant desc(r.DescCalculoParc), maximo(r.ValorParcelaMaximo);
    for (const TParcelaConsignadoMes &p : r.ParcelasConsignado) {
        const std::vector<Variant> chave{Variant(e), Variant(c), Variant(p.CodParc), Variant(p.Parcela)};
        // The key goes after the amounts because the placeholders of the where clause come last.
        // The list is taken by value so that it can be extended: four values plus four keys fill
        // the eight placeholders of the normal update, three plus four the seven of the vacation
        // one.
        auto com = [&](std::vector<Variant> valores) {
            valores.insert(valores.end(), chave.begin(), chave.end());
            return valores;
        };
        // The values must follow the order of the set clause: the total goes to BDVALORDESC, the
        // normal payroll's own part to BDVALORDESC_NOR.
        prScript.Add(normal, com({Variant(p.Total), desc, maximo, Variant(p.FolhaNormal)}));
        prScript.Add(ferias, com({Variant(p.Ferias), desc, maximo}));
        prScript.Add(adiantamento, com({Variant(p.Adiantamento), desc, maximo, Variant(r.DescrCalcPropAdSalParcela)}));
    }
}

namespace {
//! A part of an instalment's "plan.instalment" text, trimmed; 0 when not a number.
int ParteNumerica(const std::string &prTexto) {
    // Nine digits at most keep std::stoi within an int, so it cannot throw. " 07 " gives 7; "-3",
    // "1 2" and an empty text give 0.
    const std::string t = Trim(prTexto);
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(t);
}
} // namespace

// Keeps one record per employee, plan, instalment and reference. Items of different classes meet
// in that record, each filling its own discount column.
void TFolhaNormalMGR::GravaParcelaDetalhe(int e, int c, int ref, int prTipoCalculo, const TVerbaCalc &v,
                                          const std::string &prInfAux, Currency prValor) {
    // "12.3" is plan 12, instalment 3; "12" without a point is plan 0, instalment 12.
    const size_t ponto = prInfAux.find('.');
    // Only the first point separates: "12.3.4" gives plan 12, and the rest, "3.4", is not a number
    // and gives instalment 0.
    const int plano = ponto == std::string::npos ? 0 : ParteNumerica(prInfAux.substr(0, ponto));
    const int parcela = ParteNumerica(ponto == std::string::npos ? prInfAux : prInfAux.substr(ponto + 1));
    TQRHF_EMP_TPARCDETCALCMGR &g = *FDAOParcDet;
    g.Post();
    // An existing record is edited without resetting its amounts, so a vacation discount already
    // stored survives when the payroll's discount arrives. The zeros below are for a new record
    // only.
    if (g.SearchParcela(e, c, plano, parcela, ref))
        g.Edit();
    else {
        g.Append();
        g.SetCODPARCCALC(0);
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODPARC(plano);
        g.SetPARCELAPI(parcela);
        g.SetREFCALC(ref);
        g.SetTIPOCALC(prTipoCalculo);
        g.SetORDEM(0);
        g.SetCODVER(v.wVerba);
        g.SetDESCFER(Currency());
        g.SetDESCADS(Currency());
        g.SetDESCFN(Currency());
    }
    // The item's class tells where the instalment was discounted.
    if (v.ClaVer("0.100.4.1"))
        g.SetDESCFER(prValor);
    else if (v.ClaVer("0.009.1.1") || v.ClaVer("0.009.1.2"))
        g.SetDESCADS(prValor);
    else if (v.ClaVer("0.070.1.1") || v.ClaVer("7.001.4.1"))
        g.SetDESCFN(prValor);
    // The amount replaces the column's value and is not added to it. An item of none of these
    // classes still leaves its record, with the amounts untouched.
    g.Post();
}

// Stores the details of the items that have a value, plus the instalment records. It changes the
// index of the detail set passed in and leaves its cursor at the end.
void TFolhaNormalMGR::GravaDetalhes(int e, int c, int ref, TDAOFactory &d, const TVerbasCalc &verbas,
                                    int prTipoCalculo) {
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    for (d.First(); !d.Eof(); d.Next()) {
        // Rows of other employees are skipped rather than ending the loop, so the set may hold
        // several employees.
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // Only types 3 and 6 to 10 are stored.
        if (tipo != 3 && (tipo < 6 || tipo > 10))
            continue;
        // A detail needs its item in the calculation with a value other than 0. An item of class
        // 0.855 at 0 is therefore written by PostFolhaNormal without details.
        const TVerbaCalc *v = verbas.GetVerba(d.FN("BDCODVER").AsInteger());
        if (!v || v->wValor.IsZero())
            continue;
        // Type 10 is an instalment: it feeds the instalment record and then goes on to be stored
        // as an ordinary detail too.
        if (tipo == 10 && FDAOParcDet)
            GravaParcelaDetalhe(e, c, ref, prTipoCalculo, *v, d.FN("BDINFAUX").AsString(), d.FN("BDVALV").AsCurrency());
        // Tested inside the loop, after the instalment step, because instalments are still
        // recorded when there is no set for the details.
        if (!FDAODetVerba)
            continue;
        TVerbaFNDetalheMGR &g = *FDAODetVerba;
        g.Append();
        g.SetITEMFND(d.FN("BDITEM").AsInteger());
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODVER(v->wVerba);
        g.SetREFFN(ref);
        gravacao_verbas::CopiaDetalheFND(g, d, tipo);
        g.SetINFAUXFND(d.FN("BDINFAUX").AsString());
        g.SetNIVELDET(d.FN("BDNIVELDET").AsInteger());
        g.Post();
    }
}

void TFolhaNormalMGR::GravaPensoes(TCalculo &calc, int e, int c, int ref, TDateTime pagamento) {
    if (!calc.FListaDepPensao)
        return;
    // Year and month as one number: a payment on 5 January 2025 gives 202501. It follows the
    // payment date, not the payroll's reference, which is stored separately in REFFN.
    const int mesPagamento = pagamento.Year() * 100 + pagamento.Month();
    auto &g = *FDAODepPensao;
    // The shared routine handles the alimony list; the callback adds the fields that belong to
    // this payroll. It writes to the same g that is passed in, so it must run while that
    // dependant's record is open.
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, false, [&](const TDependentesPensao &dep) {
        g.SetCODDPN(dep.FCodDpn);
        g.SetREFFN(ref);
        g.SetREFPAGPEND(mesPagamento);
    });
}

} // namespace folha
