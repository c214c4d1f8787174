// Pay-item assembly of the employee under calculation: the configured layers, the exclusion rules,
// the items the base adds by classification or description, alimony, instalments and reimbursements.
#include "engine/uCalculo.h"

#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/FalhaDoBanco.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uEmpCalc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

namespace folha {

// Rebuilds the lists of the current employee. Inclusions go to FVerbas from the broadest layer to
// the narrowest, while exclusions are only gathered in FVerbasNao, to be applied later by
// VerificaVerbasNao. Alimony, instalments and reimbursements come after the layers because they
// add just the codes still absent, and so leave configured items with their own origin and
// formulas.
void TCalculo::MontaVerbas() {
    // The lists are members reused from one employee to the next, so each must be emptied or the
    // previous one's items would remain.
    FVerbas->Clear();
    FVerbasNao->Clear();
    FVerbasEspeciais->Clear();
    FListaDepPensao->Clear();
    // Must precede AdicionaVerbaRescFer, which uses the item codes found here.
    BuscaVerbasFer(GetCODEMP(), GetCODCOL());
    const Variant emp(GetCODEMP()), col(GetCODCOL());
    // The termination-preparation layers apply when the employee leaves (or has the notice projected)
    // in the month, unless the termination is a transfer: the contract goes on elsewhere.
    const bool rescisao = FReferencia > 0 && (GetDataRescisao_AAAAMM() == FReferencia || GetProjecaoAvisoNoMes()) &&
                          GetTransferencia() == 0;
    // Included layers, from the broadest to the employee's own: a later layer overrides an earlier one.
    if (rescisao)
        AdicionaVerbas(TOrVerba::tovPRes, "bdCODPRES", {Variant(GetCodPRes())}, FDAOTVSPRES.get(), FVerbas, true);
    // The index names BDDATAINI but the key gives no value for it; AdicionaVerbas leaves that
    // column out of the search, so the counts still agree.
    AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(GetCodSindicato())}, FDAOTVSSIND.get(),
                   FVerbas, true);
    AdicionaVerbas(TOrVerba::tovEmp, "BDCODEMP;BDDATAINI", {emp}, FDAOTVSEMP.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCUSTO.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                   {Variant(GetCodPlanoFuncao()), Variant(GetCodFuncao())}, FDAOTVSFUC.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCol, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCOL.get(), FVerbas, true);
    if (rescisao)
        AdicionaVerbas(TOrVerba::tovPRes, "bdCODPRES;BDDATAINI", {Variant(GetCodPRes())}, FDAOTVNPRES.get(), FVerbasNao,
                       false);
    // The items the base adds by classification or description.
    const bool demitidoNoMes = FReferencia > 0 && GetDataRescisao_AAAAMM() == FReferencia;
    // This condition differs from the one for the termination layers: a projected notice alone
    // does not meet it, and a transfer does not prevent it.
    if (demitidoNoMes && GetClasse() != 5)
        AdicionaVerbaRescFer(GetCODEMP(), GetCODCOL(), FVerbas);
    if (DiasSitCovid19() > 0)
        AdcionaVerbaCovid19(GetCODEMP(), GetCODCOL(), FVerbas);
    if (demitidoNoMes)
        AdicionaVerbaEstabMP936(GetCODEMP(), GetCODCOL(), FVerbas);
    // Excluded layers: rules applied by VerificaVerbasNao.
    AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(GetCodSindicato())}, FDAOTVNSIND.get(),
                   FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovEmp, "bdCODEMP;BDDATAINI", {emp}, FDAOTVNEMP.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVNCUSTO.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                   {Variant(GetCodPlanoFuncao()), Variant(GetCodFuncao())}, FDAOTVNFUC.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovCol, "bdCODEMP;bdCODCOL;BDDATAINI", {emp, col}, FDAOTVNCOL.get(), FVerbasNao, false);
    // The termination condition decides which alimony rows count, so it is passed on instead of
    // being worked out again.
    AdicionaVerbasPensao(rescisao);
    AdicionaVerbasParcelamento();
    const int tipo = int(GetTipoCalculo());
    if (tipo == 1 || tipo == 8)
        AdicionaVerbasReembolso();
    // A level row naming an item the register does not hold is reported for the employee and left out.
    consistencia::RetiraVerbasSemCadastro(*FVerbas, FInconsistencias, GetCODEMP(), GetCODCOL());
}

// Adds the alimony items whose row type suits the calculation being run. A row turned down adds
// nothing and does not stop another row with the same code from being accepted.
void TCalculo::AdicionaVerbasPensao(bool prRescisao) {
    const int tipo = static_cast<int>(GetTipoCalculo());
    const bool tipoMensal = tipo == 0 || tipo == 1 || tipo == 8 || tipo == 9;
    ParaCadaLinhaDoColaborador(FDAODepPensao.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
        const int codigo = d.FN("BDCODVER").AsInteger(), tipoLinha = d.FN("BDCODCTP").AsInteger();
        if (FVerbas->GetVerba(codigo))
            return;
        bool adiciona;
        // Outside types 0, 1, 8 and 9 the row type must equal the calculation's. Inside them, an
        // employee leaving in type 1 gets rows of type 9 and not those of 0, 1 or 8; in type 8 he
        // gets both; one who is not leaving gets 0, 1 and 8 but not 9.
        if (!tipoMensal)
            adiciona = tipoLinha == tipo;
        else if (tipoLinha == 9) // the termination's own share
            adiciona = prRescisao;
        else // outside a complementary payroll, a leaving employee is paid by the termination
            adiciona = !(tipo != 8 && prRescisao) && (tipoLinha == 0 || tipoLinha == 1 || tipoLinha == 8);
        if (adiciona)
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                              TOrVerba::tovDepPensao, "");
    });
}

// Several instalments under one code give a single item, whose origin is that of the first row
// read.
void TCalculo::AdicionaVerbasParcelamento() {
    ParaCadaLinhaDoColaborador(FDAOParc.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
        const int codigo = d.FN("BDCODVER").AsInteger();
        // A code of 0 or less means that the row names no item.
        if (codigo <= 0 || FVerbas->GetVerba(codigo))
            return;
        // The column is looked for first because the query may not bring it; without it the
        // instalment counts as an ordinary one.
        const bool consignado =
            d.FindField("BDECONSIGNADO") >= 0 && tabela::TextoParaBool(d.FN("BDECONSIGNADO").AsString());
        FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                          consignado ? TOrVerba::tovCreditoTrabalhador : TOrVerba::tovParcelamento, "");
    });
}

// Adds an item with no frozen part and with the current proportion. The caller must check that the
// code is absent, as nothing here does. The list owns the item; the pointer returned serves only
// to adjust it.
TVerbaCalc *TCalculo::AdicionaVerbaEmpresa(TVerbasCalc *prVerbas, int prCodigo) {
    TVerbaCalc *v = prVerbas->AddVerba(prCodigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                       TOrVerba::tovVerbEmp, "");
    v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
    v->wProp = FPropCalc;
    return v;
}

namespace {

//! Upper case of a text in UTF-8, the accented letters of Portuguese included ("redução" -> "REDUÇÃO").
std::string MaiusculasAcentos(const std::string &prTexto) {
    std::string r = UpperCase(prTexto);
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        // These letters take two bytes, with 0xC3 first, and the capital lies 0x20 below in the
        // second: "ç" is C3 A7 and "Ç" is C3 87. The byte B7 is the division sign, not a letter,
        // and would turn into the multiplication sign.
        const auto c = static_cast<unsigned char>(r[i]), d = static_cast<unsigned char>(r[i + 1]);
        if (c == 0xC3 && d >= 0xA0 && d <= 0xBE && d != 0xB7) // Latin-1 small letters: à .. þ
            r[i + 1] = static_cast<char>(d - 0x20);
    }
    return r;
}

} // namespace

void TCalculo::BuscaVerbasFer(int /*prEmp*/, int /*prCol*/) {
    // Looked up on every call, unlike the codes below, which are read from the register once and
    // kept.
    FVerbaFE = GetVerbaPorClassificacao("0.180.1.0", 0);
    if (FVerbasFerPorDescricaoLidas)
        return; // the items found by description are the register's: the same for every employee
    FVerbasFerPorDescricaoLidas = true;
    // Codes start at 0, and a description the register lacks leaves its code there; the methods
    // that use them take 0 as "no such item".
    FVerbaABP = FVerbaFD = FVerbaABPFD = FVerbaIRFE = 0;
    TSQLMGR::Emprestimo q;
    // The order makes repeated descriptions predictable: the loop overwrites, so the highest code
    // is the one kept.
    q->CommandText("select BDCODVER, BDDESCVER from QRH_BASE_TVERBAS where BDCLAVER starting with '0.180.1.0' "
                   "or BDCLAVER starting with '9.010.1.0' order by BDCODVER");
    for (; !q->Eof(); q->Next()) {
        const int codigo = q->FN("BDCODVER").AsInteger();
        const std::string descricao = q->FN("BDDESCVER").AsString();
        // The match is exact, in case, accents and spacing; changing a description in the register
        // makes its item go unfound.
        if (descricao == "1/3 Abono pecuniário BEm")
            FVerbaABP = codigo;
        else if (descricao == "1/3 Férias dobro BEm")
            FVerbaFD = codigo;
        else if (descricao == "1/3 Abono pecuniário em dobro BEm")
            FVerbaABPFD = codigo;
        else if (descricao == "IR Férias (COVID-19)")
            FVerbaIRFE = codigo;
    }
}

// Pairs each vacation item with the dataset that justifies it. An item is added when its code is
// known, its dataset has rows and the list does not hold it yet, so a configured item is left
// untouched.
void TCalculo::AdicionaVerbaRescFer(int /*prEmp*/, int /*prCol*/, TVerbasCalc *prVerbas) {
    const std::pair<int, TDAOFactory *> pares[] = {{FVerbaFE, FDAOVerbasFer.get()},
                                                   {FVerbaABP, FDAOVerbasAbono.get()},
                                                   {FVerbaFD, FDAOVerbasFerDob.get()},
                                                   {FVerbaABPFD, FDAOVerbasAbFerD.get()}};
    for (const auto &[codigo, linhas] : pares)
        if (codigo > 0 && linhas && !linhas->IsEmpty() && !prVerbas->GetVerba(codigo))
            AdicionaVerbaEmpresa(prVerbas, codigo);
}

void TCalculo::AdcionaVerbaCovid19(int /*prEmp*/, int /*prCol*/, TVerbasCalc *prVerbas) {
    const int codigo = GetVerbaPorClassificacao("9.050.1.0", 0);
    // Without an item in the classification nothing is added, and no notice is given.
    if (codigo > 0 && !prVerbas->GetVerba(codigo))
        AdicionaVerbaEmpresa(prVerbas, codigo);
}

// The days are counted by the interpreter; without one the answer is 0, which
// AdicionaVerbaEstabMP936 takes as no stability.
int TCalculo::DiasEstabRedSusp(int prPercentual, bool prSuspensao) {
    TIntCalc *p = GetIntCalc();
    return p ? p->GetDiasEstabRedSusp(prPercentual, prSuspensao) : 0;
}

// Works in two passes: the first finds in the register the item for each kind of stability, by its
// description, and the second adds those for which the employee has days. Kinds with days but no
// item are gathered into one attention message.
void TCalculo::AdicionaVerbaEstabMP936(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    struct Tipo {
        const char *descricao;
        int percentual;
        bool suspensao;
        const char *primeiro, *seguinte; // the kind's words in the attention, first or after another
        int codigo;
    } tipos[] = {{"50% - BEM REDUÇÃO", 50, false, "Redução 50%", "Redução 50%", 0},
                 {"75% - BEM REDUÇÃO", 75, false, "Redução 75%", ", 75%", 0},
                 {"100% - BEM REDUÇÃO", 100, false, "Redução 100%", ", 100%", 0},
                 {"100% - BEM SUSPENSÃO", 100, true, "Suspensão 100%", " ou Suspensão 100%", 0}};
    if (FDAOVerbasInd)
        for (FDAOVerbasInd->First(); !FDAOVerbasInd->Eof(); FDAOVerbasInd->Next()) {
            // The register's text is raised to capitals with its accents, so "50% - Bem redução"
            // matches the table's "50% - BEM REDUÇÃO". When several items match one kind, the last
            // row read stays.
            const std::string descricao = MaiusculasAcentos(FDAOVerbasInd->FN("BDDESCVER").AsString());
            for (Tipo &t : tipos)
                if (descricao.find(t.descricao) != std::string::npos)
                    t.codigo = FDAOVerbasInd->FN("BDCODVER").AsInteger();
        }
    std::string faltam;
    for (const Tipo &t : tipos) {
        // The percentage alone does not identify the kind: 100% exists both as a reduction and as
        // a suspension, so the flag goes along with it.
        const int dias = DiasEstabRedSusp(t.percentual, t.suspensao);
        if (dias <= 0)
            continue;
        if (t.codigo > 0) {
            if (!prVerbas->GetVerba(t.codigo))
                AdicionaVerbaEmpresa(prVerbas, t.codigo);
        } else {
            // The wording depends on what is already there: 50% and 75% missing give "Redução 50%,
            // 75%", 75% alone gives "Redução 75%", and a suspension after either is joined with "
            // ou ".
            faltam += faltam.empty() ? t.primeiro : t.seguinte;
        }
    }
    if (!faltam.empty() && FInconsistencias)
        FInconsistencias->Add_Atencao("Empresa: " + std::to_string(prEmp) + ", Colaborador: " + std::to_string(prCol) +
                                      " - " + GetNOMCOL() + " Colaborador possui estabilidade de " + faltam +
                                      " devido ao acordo da MP 936/2020 mas não existe nenhuma verba configurada na "
                                      "classificação 7.001.1.4  e contendo na descrição da verba '" +
                                      faltam + "'.");
}

// Depends on the codes left by BuscaVerbasFer. The tax item is added only beside a vacation item,
// and only when its own description was found in the register.
void TCalculo::AdicionaVerbaIRFer(TVerbasCalc *prVerbas) {
    if ((prVerbas->GetVerba(FVerbaFE) || prVerbas->GetVerba(FVerbaFD)) && FVerbaIRFE > 0)
        prVerbas->AddVerba(FVerbaIRFE, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp,
                           "");
}

// Builds a loose item with the totals of the vacation rows for the employee, month and item code.
// The caller becomes the owner of the pointer and must delete it. With no matching row it comes
// back with zeros, not as null.
TVerbaCalc *TCalculo::GetVerbaDAOFerias(int prVerba) {
    // A temporary list is used so that the item is created by AddVerba with the same manager as
    // the ones in FVerbas; Extract then takes it out before the list is destroyed.
    TVerbasCalc lista(nullptr, FVerbas ? FVerbas->GetMgr() : nullptr);
    lista.AddVerba(prVerba, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovNenhum, "");
    std::unique_ptr<TVerbaCalc> v = lista.Extract(0);
    TDAOFactory *rows = FDAOVerbaRFe.get();
    if (!rows || rows->IsEmpty())
        return v.release();
    const int emp = GetCODEMP(), col = GetCODCOL();
    auto ligado = [](const std::string &prTexto) { return tabela::TextoParaBool(prTexto); };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (rows->FN("BDCODEMP").AsInteger() != emp || rows->FN("BDCODCOL").AsInteger() != col ||
            rows->FN("BDREFFE").AsInteger() != FReferencia || rows->FN("BDCODVER").AsInteger() != prVerba)
            continue;
        // Each amount is added up only when the item's own switch for that part is on, so a row
        // can count for the value and not for the reference.
        if (ligado(v->GetDedFormRef()))
            v->wRef += rows->FN("BDREFVRFE").AsCurrency();
        if (ligado(v->GetDedFormRefAux()))
            v->wRefAux += rows->FN("BDREFAUXVRFE").AsCurrency();
        if (ligado(v->GetDedFormVal()))
            v->wValor += rows->FN("BDVALVRFE").AsCurrency();
        // The flags are assigned, not accumulated: with several matching rows those of the last
        // one remain.
        v->wIgFormRefAux = ligado(rows->FN("BDIGNREFAVRFE").AsString());
        v->wIgFormRef = ligado(rows->FN("BDIGNREFVRFE").AsString());
        v->wIgFormVal = ligado(rows->FN("BDIGNVALVRFE").AsString());
    }
    return v.release();
}

void TCalculo::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    // The health-plan fees and co-participations computed by formula are items of the payroll: those of
    // the company's plan for the employee and each dependant (the agreement's fee items).
    TDAOFactory *conv = FDAOConvSaude.get();
    const int emp = GetCODEMP(), col = GetCODCOL();
    // The company row must be positioned before its health plan can be read below, so a company
    // not found ends the method here.
    if (!conv || conv->IsEmpty() || !prVerbas || !FDAOEMP || !FDAOEMP->SearchKeyRefEmp(emp))
        return;
    const int plano = FDAOEMP->GetPlanoConvenioSaude();
    if (!conv->SearchNearest("BDCODEMP;BDCODCOL;BDCODPLACONVSAU", {Variant(emp), Variant(col), Variant(plano)}))
        return;
    // The rows of one employee and plan are together in key order, so the walk stops at the first
    // row that differs in any of the three columns.
    for (; !conv->Eof() && conv->FN("BDCODEMP").AsInteger() == emp && conv->FN("BDCODCOL").AsInteger() == col &&
           conv->FN("BDCODPLACONVSAU").AsInteger() == plano;
         conv->Next()) {
        if (!tabela::TextoParaBool(conv->FN("BDMENSFORMULA").AsString()))
            continue;
        for (const char *coluna : {"BDCODVERTITMENS", "BDCODVERTITCOP", "BDCODVERDEPMENS", "BDCODVERDEPCOP"}) {
            // A column absent from the query and a column holding 0 are treated alike: there is no
            // item for that fee.
            const int verba = conv->FindField(coluna) >= 0 ? conv->FN(coluna).AsInteger() : 0;
            if (verba != 0 && !prVerbas->GetVerba(verba))
                prVerbas->AddVerba(verba, Currency(), Currency(), Currency(), Currency(), Currency(),
                                   TOrVerba::tovPlanoSaude, "");
        }
    }
}

// First looks for a positive reimbursement of either kind, in the employee's rows or the
// dependants', and only then adds the items configured for the company. A single amount brings in
// all the configured items, not just the one it belongs to.
void TCalculo::AdicionaVerbasReembolso() {
    bool reembolsado = false;
    for (TDAOFactory *dao : {GetDAOReembolso(), getDaoReembolsoDep()})
        if (dao && !dao->IsEmpty())
            ParaCadaLinhaDoColaborador(dao, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
                reembolsado = reembolsado || d.FN("BDREEMBOLSO").AsCurrency() > Currency() ||
                              d.FN("BDREEMBOLSORRA").AsCurrency() > Currency();
            });
    if (!reembolsado)
        return;
    // The configuration is read on the first need and kept, so later employees of any company are
    // served from the same object.
    if (!FDAOConfReembolso) {
        FDAOConfReembolso.reset(TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR::CreateMgr(nullptr, false));
        FDAOConfReembolso->SelectConsulta();
    }
    for (int codigo : FDAOConfReembolso->VerbasDaEmpresa(GetCODEMP()))
        if (!FVerbas->GetVerba(codigo))
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                              TOrVerba::tovReembolsoPlanoSaude, "");
}

// The answer is remembered per company, so the table is read once for each. A company requires it
// when it has an eSocial start date and a FPAS code other than 868; one not found in the table
// does not.
bool TCalculo::ExigeNaturezaESocial(int prEmp) {
    if (const auto i = FExigeNaturezaESocial.find(prEmp); i != FExigeNaturezaESocial.end())
        return i->second;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDDATAINIESOCIAL, BDCODFPAS from TEMPRESAS where BDCODEMP = ?", {Variant(prEmp)});
    const bool exige = !q->Eof() && !q->FN("BDDATAINIESOCIAL").IsNull() && q->FN("BDCODFPAS").AsInteger() != 868;
    FExigeNaturezaESocial[prEmp] = exige;
    return exige;
}

void TCalculo::GravaInconformidadeRubrica(int prEmp, int prVerba, const std::string &prTexto) {
    // The insertion fails when the pair was already noted, which keeps the same item from being
    // written again for each employee who has it.
    if (!FInconformidadesGravadas.insert({prEmp, prVerba}).second)
        return;
    TSQLMGR::Emprestimo q;
    // Taken before the statement runs, because afterwards a failure recorded earlier could not be
    // told from the one this statement causes.
    const bool semFalhaAntes = PrimeiraFalhaDoBanco().causa == CausaDaFalha::Nenhuma;
    try {
        // The matching columns make a repetition update the existing row. The key joins company
        // and item, so item 345 of company 12 is "12.345", and the employee is always 0 because
        // the note concerns the register.
        q->CommandText(
            "update or insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, "
            "BDCODEMP, BDCADASTRO, BDTIPOTITULO, BDTIPO, BDINICIAL, BDDESCRICAO, BDINCONFORMIDADE, "
            "BDCODINCONF, BDTITULO, BDCAMPO, BDDATAHORA) "
            "values ('taesS1010TabRubrica', 'S-1010', ?, 0, ?, 1011, 2, 1, 'TRUE', ?, "
            "'Verba sem configuração da rubrica do eSocial', 1, 'Cadastro incompleto', 'edCODRES', "
            "current_timestamp) matching (BDEVENTO, BDCHAVE, BDCODEMP, BDCODCOL, BDCODINCONF)",
            {Variant(std::to_string(prEmp) + "." + std::to_string(prVerba)), Variant(prEmp), Variant(prTexto)},
            TExecuteAs::eaExecute);
    } catch (const EDatabaseError &e) {
        // Two runs (or two workers of one run) note the same item at once: the row is the same for both, so
        // the one that meets the other's update, or its insert committed first, gives way instead of failing
        // its employee. The row's own key in the message tells the second case whatever failed before.
        const bool mesmaLinha =
            std::string_view(e.what()).find("PK_QRH_ESOCIAL_INCONFORMIDADES") != std::string_view::npos;
        // An error naming the row's key is accepted in any case. Any other is accepted only if no
        // failure was recorded before and the recorded cause is a conflict; with an earlier
        // failure on record, that cause would describe the earlier one.
        if (!mesmaLinha && (!semFalhaAntes || PrimeiraFalhaDoBanco().causa != CausaDaFalha::Conflito))
            throw;
        // Only a record made by this statement is cleared; an earlier failure stays for whoever
        // has to handle it.
        if (semFalhaAntes)
            EsqueceFalhaDoBanco();
    }
}

// Applies to the list the exclusion rules that MontaVerbas gathered. The decisions are made by
// AplicaVerbasNao, which receives the means to evaluate a rule's condition.
void TCalculo::VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao) {
    if (!prVerbas || !FVerbasNao)
        return;
    verbasnao::TCondicao condicao;
    // With a parser of another type the function stays empty, and the rules are applied without an
    // evaluator for their conditions.
    if (auto *interpretador = dynamic_cast<TIntCalc *>(FParser))
        condicao = [interpretador](TVerbaCalc &prRegra, TVerbaCalc &) {
            // Source is kept and put back around the rule's formula, so the interpreter's earlier
            // text is still there when the evaluation returns.
            const std::string fonte = interpretador->Source;
            interpretador->Run(&prRegra, prRegra.wFormRef);
            interpretador->Source = fonte;
            return interpretador->FVResult.AsBoolean();
        };
    const std::string erro = verbasnao::AplicaVerbasNao(*prVerbas, *FVerbasNao, FVerbasNaoCons, int(GetTipoCalculo()),
                                                        FReferencia, prSomenteRescisao, condicao);
    if (!erro.empty())
        Dialogs().ShowError(erro);
}

namespace {

//! A configuration column that holds a value other than 0 (an unset year, month or day).
int ColunaInt(TDAOFactory &prDAO, const char *prColuna) {
    // An absent column reads as 0, so a layer table without one of the validity columns simply
    // sets no limit by it.
    const int i = prDAO.FindField(prColuna);
    return i < 0 ? 0 : prDAO.FN(prColuna).AsInteger();
}

std::string ColunaTexto(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) < 0 ? std::string() : prDAO.FN(prColuna).AsString();
}

//! Whether a layer row's validity (years and months) covers the reference month.
bool LinhaValeNaReferencia(int prAnoIni, int prMesIni, int prAnoFim, int prMesFim, int prReferencia) {
    // Years and months are tested apart, and 0 sets no limit. A start year of 2024 with no month
    // holds from January 2024 on.
    const int ano = prReferencia / 100, mes = prReferencia % 100;
    if (prAnoIni != 0 && ano < prAnoIni)
        return false;
    if (prAnoFim != 0 && ano > prAnoFim)
        return false;
    if (prMesIni != 0) {
        // With a year the whole month is compared: 2024 and 3 mean from 202403. Without one the
        // month recurs every year: 3 to 5 covers March to May, and 12 to 12 covers December alone.
        if (prAnoIni != 0 ? prReferencia < prAnoIni * 100 + prMesIni
                          : (prMesIni == prMesFim ? mes != prMesIni : mes < prMesIni))
            return false;
    }
    if (prMesFim != 0) {
        if (prAnoFim != 0 ? prAnoFim * 100 + prMesFim < prReferencia
                          : (prMesFim == prMesIni ? mes != prMesFim : mes > prMesFim))
            return false;
    }
    return true;
}

} // namespace

// Walks the layer rows of one key and turns those valid in the month into items. For inclusions a
// code already in the list is reused, so a later layer or a later row replaces dates, origin and
// proportion; for exclusions each row becomes a rule of its own, even when the code repeats.
void TCalculo::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                              TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool prVerbasSim) {
    if (!prDAO || !prVerbas || prDAO->IsEmpty() || FReferencia <= 0)
        return;
    // The search runs on the key columns; BDDATAINI only orders the rows of one key.
    std::vector<std::string> colunas;
    for (const std::string &c : SplitString(prIndexFields, ';'))
        if (!SameText(c, "BDDATAINI"))
            colunas.push_back(c);
    std::string chave;
    for (const std::string &c : colunas)
        chave += (chave.empty() ? "" : ";") + c;
    // A key with a different number of values than columns is refused, since the comparison below
    // pairs them by position.
    if (colunas.size() != prChave.size() || !prDAO->SearchNearest(chave, prChave))
        return;
    const int ano = FReferencia / 100, mes = FReferencia % 100;
    // Days are held as year, month and day in one number: for 202402 the limits are 20240201 and
    // 20240229.
    const int primeiro = FReferencia * 100 + 1, ultimo = FReferencia * 100 + DaysInMonth(ano, mes);
    for (; !prDAO->Eof(); prDAO->Next()) {
        bool mesmaChave = true;
        // The nearest search may land past the key, and the rows after it belong to other keys, so
        // each row is checked and the first difference ends the walk.
        for (size_t i = 0; i < colunas.size() && mesmaChave; ++i)
            mesmaChave = prDAO->FN(colunas[i]).AsInteger() == prChave[i].AsInteger();
        if (!mesmaChave)
            break;
        const int anoIni = ColunaInt(*prDAO, "BDANOINI"), mesIni = ColunaInt(*prDAO, "BDMESINI");
        const int anoFim = ColunaInt(*prDAO, "BDANOFIM"), mesFim = ColunaInt(*prDAO, "BDMESFIM");
        if (!LinhaValeNaReferencia(anoIni, mesIni, anoFim, mesFim, FReferencia))
            continue;
        const int codigo = prDAO->FN("BDCODVER").AsInteger();
        TVerbaCalc *v = prVerbasSim ? prVerbas->GetVerba(codigo) : nullptr;
        if (!v)
            v = prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrVerba, "");
        // The configured days count only when their month and year are the reference's.
        const int diaIni = ColunaInt(*prDAO, "BDDIAINI"), diaFim = ColunaInt(*prDAO, "BDDIAFIM");
        // In 202403, a start on day 10 of month 3 of 2024 gives 20240310. The same day configured
        // for an earlier month, or without a year, gives the first of the month, 20240301.
        v->wDataIniInt = diaIni != 0 && anoIni * 100 + mesIni == FReferencia ? FReferencia * 100 + diaIni : primeiro;
        v->wDataFimInt = diaFim != 0 && anoFim * 100 + mesFim == FReferencia ? FReferencia * 100 + diaFim : ultimo;
        // An item reused from a broader layer takes the origin of the one that changed it last.
        v->wOrVerba = prOrVerba;
        if (prVerbasSim) {
            v->AplicaFormulasDaInclusao(ColunaTexto(*prDAO, "BDFORMULAREFAUX"), ColunaTexto(*prDAO, "BDFORMULAREF"),
                                        ColunaTexto(*prDAO, "BDFORMULAVAL"));
        } else {
            // The exclusion's condition: the layer's reference formula, or its condition column.
            v->wFormRef = prDAO->FindField("BDFORMULAREF") >= 0 ? ColunaTexto(*prDAO, "BDFORMULAREF")
                                                                : ColunaTexto(*prDAO, "BDDESCCOND");
            // Exclusion rows also carry the value formula and two switches, for vacation and 13th
            // salary; a column the layer lacks reads as empty text.
            v->SetwFormVal(ColunaTexto(*prDAO, "BDFORMULAVAL"));
            v->wFeriasVNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BDFERIASVN"));
            v->w13VNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BD13VN"));
        }
        // A full month takes the proportion of the calculation. A partial one counts its days with
        // both ends included: from 20240310 to 20240331 there are 31 - 10 + 1 = 22.
        v->wProp = v->wDataIniInt == primeiro && v->wDataFimInt == ultimo
                       ? FPropCalc
                       : int(v->GetDataFim().DateNumber() - v->GetDataIni().DateNumber()) + 1;
    }
}

} // namespace folha
