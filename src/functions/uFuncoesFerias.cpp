// Vacation and vouchers in the payroll of the month: the vacation pay items paid in the month, whether
// the vacation already paid has to be complemented (the salary, the minimum wage or the union floor
// rose after it was calculated, or an item was typed over), the vacation and allowance days of the
// periods to complement with the days of their averages, and the meal and transport vouchers launched
// for the competence.
//
// Readers (rows of every employee of the run, filtered here by company and employee):
//  - vacation pay items per reference (BDCODEMP, BDCODCOL, BDCODVER, BDREFFE, BDINIPERAQUISFE, BDCODFE,
//    BDREFVRFE, BDREFAUXVRFE, BDVALVRFE, BDIGNREFVRFE, BDIGNVALVRFE, BDTEMPOSERVFE): LeitorVerbaRFe;
//  - vacation records (BDINIPERAQUISFE, BDCODFE, BDSALBASEFE, BDINIPERGOZOFE, BDREFPAGABOFE,
//    BDVALSALMINVIGENTE): the parser's FDAOFer;
//  - vacation references (BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE, BDDIASABOFE): FDAOFerRef;
//  - voucher launches (BDCOMPETENCIA, BDQUANTIDADE, BDCODCONVREF / BDCODITI).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace folha {

namespace {

bool Tem(TDAOFactory &d, const char *prCampo) { return d.FindField(prCampo) >= 0; }
int Inteiro(TDAOFactory &d, const char *prCampo) { return Tem(d, prCampo) ? d.FN(prCampo).AsInteger() : 0; }
Currency Valor(TDAOFactory &d, const char *prCampo) {
    return Tem(d, prCampo) ? d.FN(prCampo).AsCurrency() : Currency();
}
TDateTime Data(TDAOFactory &d, const char *prCampo) {
    return Tem(d, prCampo) ? d.FN(prCampo).AsDateTime() : TDateTime();
}
bool Logico(TDAOFactory &d, const char *prCampo) {
    return Tem(d, prCampo) && tabela::TextoParaBool(d.FN(prCampo).AsString());
}

//! Walks the rows of the employee, keeping the reader's position for its other users.
//! A reader kept in employee order is reached by a binary search, not walked whole for each employee.
template <class F> void LinhasDoColaborador(TDAOFactory *prDao, int prEmp, int prCol, F prFaz) {
    ParaCadaLinhaDoColaborador(prDao, prEmp, prCol, prFaz);
}

//! The period entry of a row: its acquisition start as DD/MM/YYYY, ";" and the vacation code.
std::string Periodo(TDAOFactory &d) {
    const TDateTime ini = Data(d, "BDINIPERAQUISFE");
    char texto[16] = "";
    if (!ini.IsNull()) {
        const int ymd = ini.YYYYMMDD();
        std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", ymd % 100, ymd / 100 % 100, ymd / 10000);
    }
    return std::string(texto) + ";" + std::to_string(Inteiro(d, "BDCODFE"));
}

int MesAnterior(int prRef) { return prRef % 100 == 1 ? prRef - 89 : prRef - 1; }

//! An additional's incidence on the contract: "TRUE" is the usual base, a digit names the base.
int Incidencia(TCalculo *prCalc, const char *prColuna, int prUsual) {
    if (!prCalc || prCalc->FindField(prColuna) < 0)
        return 0;
    const std::string texto = UpperCase(Trim(prCalc->FN(prColuna).AsString()));
    if (texto == "TRUE")
        return prUsual;
    if (texto.size() == 1 && texto[0] >= '0' && texto[0] <= '4')
        return texto[0] - '0';
    return 0;
}

//! Whole years of service of the contract at the end of the reference month.
int TempoServico(TRHCOLAB_CONTR *prContrato, int prRef) {
    if (!prContrato || prContrato->Eof())
        return 0;
    const TDateTime adm = prContrato->GetDATAADMCOL();
    if (adm.IsNull())
        return 0;
    const int a = adm.YYYYMMDD(), fim = prRef * 100 + 31;
    int anos = fim / 10000 - a / 10000;
    if (fim % 10000 < a % 10000)
        --anos;
    return std::max(anos, 0);
}

//! Allowance days of the employee paid in the reference (the vacation references).
int DiasAbonoMes(TDAOFactory *prFerRef, int prEmp, int prCol, int prRef) {
    int dias = 0;
    LinhasDoColaborador(prFerRef, prEmp, prCol, [&](TDAOFactory &d) {
        if (Inteiro(d, "BDREFFE") == prRef)
            dias += Inteiro(d, "BDDIASABOFE");
    });
    return dias;
}

} // namespace

TDAOFactory *TIntCalc::LeitorVerbaRFe() {
    // A nested interpreter reads what was given to the outermost one.
    if (TDAOFactory *proprio = Raiz()->FDAOVerbaRFeProprio)
        return proprio;
    return FColCon ? FColCon->FDAOVerbaRFe.get() : nullptr;
}

namespace {

//! The employee's previous-month payroll holds an item of salary ("0.001.3"), of an additional
//! ("0.006.0") or of commissions ("0.005.0.1", "0.005.0.2").
bool SalarioNoMesAnterior(TIntCalc &p) {
    TVerbaFNMGR *ant = p.FColCon ? p.FColCon->VerbasMesAnterior() : nullptr;
    TVerbasEmpresaMGR *registro = p.FColCon ? p.FColCon->GetDAOVerbaEmp() : nullptr;
    if (!ant || !registro || ant->IsEmpty())
        return false;
    bool achou = false;
    LinhasDoColaborador(ant, p.GetCODEMP(), p.GetCODCOL(), [&](TDAOFactory &v) {
        if (achou)
            return;
        const auto dados = registro->GetDadosVerba(Inteiro(v, "BDCODVER"));
        if (!dados)
            return;
        for (const char *classe : {"0.001.3", "0.006.0", "0.005.0.1", "0.005.0.2"})
            achou = achou || ComparaClassificacoes(dados->ClaVer, classe);
    });
    return achou;
}

} // namespace

bool TIntCalc::GetTemComplementoFerias(std::vector<std::string> &prLista) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "complferias", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsBoolean();
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (DiasFerMes() + DiasAbonoMes(FDAOFerRef, emp, col, FReferencia) <= 0)
        return false;

    const bool contratoEsp = FColCon && !FColCon->Eof() && FColCon->GetTipoColaborador() == 4;
    const Currency salario = FColCon && !FColCon->Eof() ? FColCon->GetSalBaseDiaFolha_HoristaEsp(false) : Currency();
    const int incIns = Incidencia(FColCon, "BDINCIDINSALUB", 2), incPer = Incidencia(FColCon, "BDINCIDPERICUL", 1),
              incNot = Incidencia(FColCon, "BDINCIDNOTURNO", 1);
    auto algumaIncidencia = [&](std::initializer_list<int> prBases) {
        for (int b : prBases)
            if (incIns == b || incPer == b || incNot == b)
                return true;
        return false;
    };
    const bool folhaNormal =
        FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal || FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;

    bool tem = false;
    LinhasDoColaborador(LeitorVerbaRFe(), emp, col, [&](TDAOFactory &d) {
        if (tem || Inteiro(d, "BDREFFE") != FReferencia)
            return;
        const TDateTime aquis = Data(d, "BDINIPERAQUISFE");
        const int codFe = Inteiro(d, "BDCODFE");
        int dataRef = 0; // YYYYMMDD of the vacation's start (or of its allowance's payment)
        Currency salMinVigente;
        bool achou = false;
        LinhasDoColaborador(FDAOFer, emp, col, [&](TDAOFactory &f) {
            if (achou || Data(f, "BDINIPERAQUISFE") != aquis || Inteiro(f, "BDCODFE") != codFe)
                return;
            achou = true;
            tem = contratoEsp || Valor(f, "BDSALBASEFE") < salario;
            const TDateTime gozo = Data(f, "BDINIPERGOZOFE");
            const int refAbono = Inteiro(f, "BDREFPAGABOFE");
            dataRef = gozo.IsNull() ? 0 : gozo.YYYYMMDD();
            if (refAbono > 0 && (dataRef == 0 || refAbono < dataRef / 100))
                dataRef = refAbono * 100 + 1;
            salMinVigente = Valor(f, "BDVALSALMINVIGENTE");
        });
        // Additionals on the minimum wage: the wage in force now against the one of the vacation.
        if (!tem && dataRef > 0 && algumaIncidencia({2})) {
            const Currency atual = SalMin(0);
            tem = !salMinVigente.IsZero() ? salMinVigente < atual : atual > SalMin(MesAnterior(dataRef / 100));
        }
        // Additionals on the union floor: the floor now against the one of the month before the vacation.
        if (!tem && dataRef > 0 && algumaIncidencia({3, 4})) {
            const Currency antes = PisoSalarial(MesAnterior(dataRef / 100));
            tem = !antes.IsZero() && PisoSalarial(0) > antes;
        }
        // A salary, additional or commission item in the previous month's payroll, or an item of the
        // vacation typed over in a payroll of the month.
        if (!tem && folhaNormal)
            tem = SalarioNoMesAnterior(*this) || Logico(d, "BDIGNREFVRFE") || Logico(d, "BDIGNVALVRFE");
        if (tem) {
            const std::string periodo = Periodo(d);
            if (std::find(prLista.begin(), prLista.end(), periodo) == prLista.end())
                prLista.push_back(periodo);
        }
        // A year of service completed after the vacation was calculated.
        if (!tem && Tem(d, "BDTEMPOSERVFE")) {
            const int tempo = Inteiro(d, "BDTEMPOSERVFE");
            tem = tempo >= 0 && tempo < TempoServico(FContrato, FReferencia);
        }
    });
    if (!tem)
        FListaForm.Add(FReferencia, "complferias", Variant(false));
    return tem;
}

bool TIntCalc::GetTemComplementoFerias() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "complferias", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsBoolean();
    const bool tem = GetTemComplementoFerias(FLPAquCompFerias);
    if (tem)
        FListaForm.Add(FReferencia, "complferias", Variant(true));
    return tem;
}

namespace {

//! An argument as a code: a number, or a text holding one.
int Codigo(const TArgs &prArgs, int i) {
    if (prArgs[i].Type() == VarType::Text) {
        const std::string texto = Trim(prArgs[i].AsString());
        try {
            return std::stoi(texto);
        } catch (const std::exception &) {
            throw EConvertError("'" + texto + "' não é um código válido");
        }
    }
    return prArgs[i].AsInteger();
}

} // namespace

Currency TIntCalc::fTotValVerbaFerias(const std::string &prNome, const TArgs &prArgs) {
    const char *campo = prNome == "totrefauxverbaferias" ? "BDREFAUXVRFE"
                        : prNome == "totrefverbaferias"  ? "BDREFVRFE"
                                                         : "BDVALVRFE";
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i) {
        const int codigo = Codigo(prArgs, i);
        LinhasDoColaborador(LeitorVerbaRFe(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
            if (Inteiro(d, "BDCODVER") == codigo && Inteiro(d, "BDREFFE") == FReferencia)
                total += Valor(d, campo);
        });
    }
    return total;
}

Currency TIntCalc::fValoresFeriasFolha(const std::string &prNome, const TArgs &prArgs) {
    const bool refAux = prNome == "refauxferiasfolha";
    const char *campo = refAux ? "BDREFAUXVRFE" : prNome == "refferiasfolha" ? "BDREFVRFE" : "BDVALVRFE";
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i) {
        const int codigo = Codigo(prArgs, i);
        LinhasDoColaborador(LeitorVerbaRFe(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
            if (Inteiro(d, "BDCODVER") != codigo || Inteiro(d, "BDREFFE") != FReferencia)
                return;
            const Currency v = Valor(d, campo);
            // The days of a vacation repeat on each of its rows: a row that repeats the days counted
            // so far adds nothing.
            if (refAux && Arredonda(v, 2) == Arredonda(total, 2))
                return;
            total += v;
        });
    }
    return total;
}

Currency TIntCalc::fValoresFeriasFolhaCompl(const TArgs &prArgs) {
    if (!GetTemComplementoFerias() || !LeitorVerbaRFe())
        return Currency();
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i) {
        const int codigo = Codigo(prArgs, i);
        LinhasDoColaborador(LeitorVerbaRFe(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
            if (Inteiro(d, "BDCODVER") != codigo || Inteiro(d, "BDREFFE") != FReferencia)
                return;
            const std::string periodo = Periodo(d);
            if (std::find(FLPAquCompFerias.begin(), FLPAquCompFerias.end(), periodo) != FLPAquCompFerias.end())
                total += Valor(d, "BDVALVRFE");
        });
    }
    return total;
}

namespace {

//! Launches of the competence: every quantity, or each row once per argument naming its code.
int QuantidadeLancada(TDAOFactory *prDao, int prEmp, int prCol, int prRef, const char *prCampoCodigo,
                      const TArgs &prArgs) {
    int total = 0;
    LinhasDoColaborador(prDao, prEmp, prCol, [&](TDAOFactory &d) {
        if (Inteiro(d, "BDCOMPETENCIA") != prRef)
            return;
        const int qtd = Inteiro(d, "BDQUANTIDADE");
        if (prArgs.Count() == 0) {
            total += qtd;
            return;
        }
        for (int i = 0; i < prArgs.Count(); ++i)
            if (Codigo(prArgs, i) == Inteiro(d, prCampoCodigo))
                total += qtd;
    });
    return total;
}

} // namespace

int TIntCalc::fQtdValRef(const TArgs &prArgs) {
    TDAOFactory *d = Raiz()->FDAOApValeRef;
    if (!d && FColCon)
        d = FColCon->FDAOApValRef.get();
    return QuantidadeLancada(d, GetCODEMP(), GetCODCOL(), FReferencia, "BDCODCONVREF", prArgs);
}

int TIntCalc::fQtdValTrans(const TArgs &prArgs) {
    TDAOFactory *d = Raiz()->FDAOApValeTrans;
    if (!d && FColCon)
        d = FColCon->FDAOApValTrans.get();
    return QuantidadeLancada(d, GetCODEMP(), GetCODCOL(), FReferencia, "BDCODITI", prArgs);
}

bool TIntCalc::fTemValTrans() { return FColCon && !FColCon->Eof() && FColCon->GetCalcValeTransp(); }

namespace {

//! The six figures of the vacation to complement, in the order of their names.
constexpr const char *NomesCompl[] = {"diasfermescompl",   "diasabmescompl",   "diasfermeshecompl",
                                      "diasfermesrvcompl", "diasabmeshecompl", "diasabmesrvcompl"};

//! The average groups of the vacation pay items: the classes of each, in the order of NomesCompl[2..5].
const std::vector<std::vector<std::string>> ClassesMedias = {
    {"3.001.2.0", "3.001.2.1"}, // vacation, overtime averages
    {"3.001.2.2", "3.001.2.3"}, // vacation, variable-pay averages
    {"3.003.2.0", "3.003.2.1"}, // allowance, overtime averages
    {"3.003.2.2", "3.003.2.3"}, // allowance, variable-pay averages
};

} // namespace

Currency TIntCalc::DiasFeriasCompl(const std::string &prNome) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    const int emp = GetCODEMP(), col = GetCODCOL();
    std::array<Currency, 6> figuras{};

    // Days of the complemented periods paid in the month.
    if (FDAOFerRef && !FDAOFerRef->IsEmpty() && GetTemComplementoFerias())
        for (const std::string &periodo : FLPAquCompFerias)
            LinhasDoColaborador(FDAOFerRef, emp, col, [&](TDAOFactory &d) {
                if (Periodo(d) == periodo && Inteiro(d, "BDREFFE") == FReferencia) {
                    figuras[0] += Valor(d, "BDDIASFERFE");
                    figuras[1] += Valor(d, "BDDIASABOFE");
                }
            });

    // Days of the averages: the auxiliary reference of the average items, one item the value itself,
    // two or more their sum halved.
    std::array<int, 4> itens{};
    TVerbasEmpresaMGR *registro = FColCon ? FColCon->GetDAOVerbaEmp() : nullptr;
    LinhasDoColaborador(LeitorVerbaRFe(), emp, col, [&](TDAOFactory &d) {
        if (Tem(d, "BDREFFE") && Inteiro(d, "BDREFFE") != FReferencia)
            return;
        const int codigo = Inteiro(d, "BDCODVER");
        TVerbaCalc item(codigo, registro ? registro->GetDadosVerba(codigo) : nullptr);
        const std::string classe = Tem(d, "BDCLAVER") ? Trim(d.FN("BDCLAVER").AsString()) : item.ClaVerNivel(4);
        for (size_t g = 0; g < ClassesMedias.size(); ++g)
            for (const std::string &c : ClassesMedias[g])
                if (classe.compare(0, c.size(), c) == 0) {
                    figuras[g + 2] += Valor(d, "BDREFAUXVRFE");
                    ++itens[g];
                }
    });
    for (size_t g = 0; g < itens.size(); ++g)
        figuras[g + 2] = itens[g] == 0 ? Currency() : figuras[g + 2] / int64_t{std::min(itens[g], 2)};

    // The day counts of the month publish all six; an average asked alone publishes only itself.
    const bool composta = prNome == NomesCompl[0] || prNome == NomesCompl[1];
    Currency resposta;
    for (size_t i = 0; i < figuras.size(); ++i) {
        if (prNome == NomesCompl[i])
            resposta = figuras[i];
        if (composta || prNome == NomesCompl[i])
            FListaForm.Add(FReferencia, NomesCompl[i], Variant(figuras[i]));
    }
    return resposta;
}

namespace {

using enum TCacheNome;

Variant Dias(Currency c) { return Variant(c); }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvFerias, "férias na folha",
    {
        {"complferias", [](TIntCalc &p, TArgs &) { return Variant(p.GetTemComplementoFerias()); }, cnCalculado,
         VarType::Boolean},
        {"totrefauxverbaferias",
         [](TIntCalc &p, TArgs &a) { return Variant(p.fTotValVerbaFerias("totrefauxverbaferias", a)); }},
        {"totrefverbaferias",
         [](TIntCalc &p, TArgs &a) { return Variant(p.fTotValVerbaFerias("totrefverbaferias", a)); }},
        {"totvalverbaferias",
         [](TIntCalc &p, TArgs &a) { return Variant(p.fTotValVerbaFerias("totvalverbaferias", a)); }},
        {"refauxferiasfolha",
         [](TIntCalc &p, TArgs &a) { return Variant(p.fValoresFeriasFolha("refauxferiasfolha", a)); }},
        {"refferiasfolha", [](TIntCalc &p, TArgs &a) { return Variant(p.fValoresFeriasFolha("refferiasfolha", a)); }},
        {"valferiasfolha", [](TIntCalc &p, TArgs &a) { return Variant(p.fValoresFeriasFolha("valferiasfolha", a)); }},
        {"valferiasfolhacompl", [](TIntCalc &p, TArgs &a) { return Variant(p.fValoresFeriasFolhaCompl(a)); }},
        {"qtdvalref", [](TIntCalc &p, TArgs &a) { return Variant(p.fQtdValRef(a)); }},
        {"qtdvaltrans", [](TIntCalc &p, TArgs &a) { return Variant(p.fQtdValTrans(a)); }},
        {"temvaltrans", [](TIntCalc &p, TArgs &) { return Variant(p.fTemValTrans()); }},
        {"diasfermescompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasFerMesCompl()); }, cnCalculado,
         VarType::Money},
        {"diasabmescompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasAboMesCompl()); }, cnCalculado,
         VarType::Money},
        {"diasfermeshecompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasFerMesHeCompl()); }, cnCalculado,
         VarType::Money},
        {"diasfermesrvcompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasFerMesRvCompl()); }, cnCalculado,
         VarType::Money},
        {"diasabmeshecompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasAboMesHeCompl()); }, cnCalculado,
         VarType::Money},
        {"diasabmesrvcompl", [](TIntCalc &p, TArgs &) { return Dias(p.GetDiasAboMesRvCompl()); }, cnCalculado,
         VarType::Money},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"complferias", tnLogico, 0, 0, "", "as férias pagas no mês precisam de complemento"},
    {"totrefauxverbaferias", tnMoeda, 1, -1, "códigos de verba...", "referência auxiliar das verbas de férias do mês"},
    {"totrefverbaferias", tnMoeda, 1, -1, "códigos de verba...", "referência das verbas de férias do mês"},
    {"totvalverbaferias", tnMoeda, 1, -1, "códigos de verba...", "valor das verbas de férias do mês"},
    {"refauxferiasfolha", tnMoeda, 1, -1, "códigos de verba...",
     "dias das férias pagas na folha do mês (cada período uma vez)"},
    {"refferiasfolha", tnMoeda, 1, -1, "códigos de verba...", "referência das férias pagas na folha do mês"},
    {"valferiasfolha", tnMoeda, 1, -1, "códigos de verba...", "valor das férias pagas na folha do mês"},
    {"valferiasfolhacompl", tnMoeda, 1, -1, "códigos de verba...", "valor das verbas das férias a complementar"},
    {"qtdvalref", tnInteiro, 0, -1, "convênios...", "quantidade de vale-refeição lançada na competência"},
    {"qtdvaltrans", tnInteiro, 0, -1, "linhas...", "quantidade de vale-transporte lançada na competência"},
    {"temvaltrans", tnLogico, 0, 0, "", "o contrato calcula vale-transporte"},
    {"diasfermescompl", tnDias, 0, 0, "", "dias de férias dos períodos a complementar pagos no mês"},
    {"diasabmescompl", tnDias, 0, 0, "", "dias de abono dos períodos a complementar pagos no mês"},
    {"diasfermeshecompl", tnDias, 0, 0, "", "dias das médias de horas extras das férias"},
    {"diasfermesrvcompl", tnDias, 0, 0, "", "dias das médias de remuneração variável das férias"},
    {"diasabmeshecompl", tnDias, 0, 0, "", "dias das médias de horas extras do abono"},
    {"diasabmesrvcompl", tnDias, 0, 0, "", "dias das médias de remuneração variável do abono"},
});

} // namespace

} // namespace folha
