// The eSocial side of the contributions: the S-5011 of the company and reference, its bases per
// establishment, tax allocation, incidence and category, its revenue codes per establishment and those of
// the taxpayer.
#include "esocial/uArquivoESocial.h"
#include "esocial/uRelatorioTotalizador.h"
#include "esocial/uXmlEvento.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>

namespace folha {

// Turns the S-5011 XML of the company and reference into the eSocial side of the totals report.
// The text helpers give zero for a tag that is absent or unreadable, so the reading needs no check
// per tag. The main method takes one stored file, fills an establishment from each ideEstab, bases
// first and revenue codes after, and adds to the report totals on the way. The taxpayer's own
// codes come last because they use the PIS base gathered from the establishments. Amounts are
// added to what the fields already hold; nothing here clears the report totals first.
Currency ValorXml(const pugi::xml_node &prNo, const char *prCaminho) {
    const std::string t = Trim(TextoXml(prNo, prCaminho));
    // The events write a point; fFormatNumber's comma form is the same number.
    const auto v = Currency::Parse(t);
    return v ? *v : Currency();
}

// Parses in 64 bits so that a number beyond int is refused instead of wrapping: 3000000000 parses
// but lies above INT32_MAX, so the result is 0. A missing tag gives the same 0, so callers cannot
// tell absence from a real zero.
int InteiroXml(const pugi::xml_node &prNo, const char *prCaminho) {
    int64_t n = 0;
    return TextToInt64(Trim(TextoXml(prNo, prCaminho)), n) && n >= INT32_MIN && n <= INT32_MAX ? int(n) : 0;
}

std::string TRelatorio::fFormatNumber(const std::string &prNumber) { return StringReplace(prNumber, ".", ","); }

namespace {

//! The key list already names the registration number (the payroll side lists it under its own kind).
bool ListaTemInscricao(const std::set<std::string> &prOrdem, const std::string &prNrInsc) {
    // Looks for the number inside the key because the keys carry a prefix: "4.123" contains "123",
    // and so does a key with another prefix and the same number.
    for (const std::string &k : prOrdem)
        if (k.find(prNrInsc) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Works in three stages: the file and its general data, one pass per ideEstab, then the
// infoCRContrib lines. With no matching file, or XML that does not parse, it returns before
// changing the report. FTotalEstabelecimentoESocial must already exist, since the last stage
// writes into it.
void TRelatorio::pMontaEstabelecimentoESocial() {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(FOwner));
    // The coalesce makes a file with no BDAPURACAOANUAL count as monthly, so it matches when
    // FFechamentoMensal is set. Only the first row is read.
    q->CommandText("select XML.BDXML from QRH_ESOCIAL_TARQUIVO ARQ inner join QRH_ESOCIAL_TARQUIVO_XML XML ON "
                   "(XML.BDCODIGO = ARQ.BDCODIGO) AND (XML.BDCODEMP = ARQ.BDCODEMP) where (ARQ.BDCODEMP = " +
                   std::to_string(FCodEmp) +
                   ")"
                   " and (ARQ.BDREFARQ = " +
                   std::to_string(FReferencia) +
                   ")"
                   " and (ARQ.BDCODTIPO = 42)"
                   " and (ARQ.BDSTATUS = 2)"
                   " and (coalesce(ARQ.BDAPURACAOANUAL, " +
                   QuotedStr("FALSE") + ") = " + QuotedStr(FFechamentoMensal ? "FALSE" : "TRUE") + ")");
    if (q->IsEmpty())
        return;
    q->First();
    const std::string xml = UnZipBlob(q->FieldByName("BDXML").AsString());
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return;
    // A node that is not found is an empty pugi node, so a document without infoCS gives zeros and
    // loops that never run.
    const pugi::xml_node infoCS = doc.select_node("//eSocial/evtCS/infoCS").node();
    const pugi::xml_node infoPJ = doc.select_node("//eSocial/evtCS/infoCS/infoContrib/infoPJ").node();
    std::string cooperativa;
    if (infoPJ.child("indCoop"))
        cooperativa = Trim(infoPJ.child("indCoop").text().as_string());
    // Passing through an integer drops leading zeros: "03" is kept as "3", and an absent tag
    // becomes "0".
    FClassTribESocial = std::to_string(InteiroXml(infoCS, "infoContrib/classTrib"));

    // The tags are searched in the whole text, not per establishment. A tag found nowhere leaves
    // its rate at zero; one found somewhere makes each infoEstab replace the rate.
    const bool temAliqRat = xml.find("<aliqRat>") != std::string::npos, temFap = xml.find("<fap>") != std::string::npos,
               temAliqRatAjust = xml.find("<aliqRatAjust>") != std::string::npos;
    const int refPis = cRefINICIOPIS();
    // Before this reference the PIS codes do not reach the PIS fields, though they still count in
    // the amounts payable.
    const bool pisNoMes = FReferencia >= refPis;
    // The rates and the FPAS live for the whole reading: an establishment without them keeps the last ones.
    Currency aliqRat, fap, aliqRatAjust;
    int fpasPrimeira = 0;
    Currency descontoAvulsos;
    for (const pugi::xml_node estab : infoCS.children("ideEstab")) {
        const std::string nrInsc = Trim(estab.child("nrInsc").text().as_string());
        // An establishment already in the map is found again by this key, and its bases and codes
        // are added to the same object.
        const std::string chave = "4." + nrInsc;
        if (const pugi::xml_node info = estab.child("infoEstab")) {
            if (temAliqRat)
                aliqRat = ValorXml(info, "aliqRat");
            if (temFap)
                fap = ValorXml(info, "fap");
            if (temAliqRatAjust)
                aliqRatAjust = ValorXml(info, "aliqRatAjust");
        }
        TEstabelecimento *e = nullptr;
        std::unique_ptr<TEstabelecimento> novo;
        if (auto i = FEstabelecimentosESocial.find(chave); i != FEstabelecimentosESocial.end())
            e = i->second.get();
        else {
            // The new object stays in novo until the end of the pass, where it is decided whether
            // it enters the map; e is the working pointer in both cases. The rates are copied only
            // here, so an establishment already in the map keeps its own.
            novo = std::make_unique<TEstabelecimento>();
            e = novo.get();
            e->FNrInscricao = e->FNome = nrInsc;
            e->FCNAE = aliqRat;
            e->FFAP = fap;
            e->FPatronal.FRAT.FPercentual = aliqRatAjust;
            if (!ListaTemInscricao(FOrdemEstab, nrInsc))
                FOrdemEstab.insert(chave);
            if (const pugi::xml_node lot = estab.child("ideLotacao"))
                fpasPrimeira = InteiroXml(lot, "fpas");
        }
        // Starts again for each establishment. This sum is the PIS base only when the
        // establishment brings no basesPisPasep.
        FBasePisESocial = Currency();
        for (const pugi::xml_node lot : estab.children("ideLotacao")) {
            // The last allocation's FPAS stays in the establishment, while fpasPrimeira keeps the
            // first one's for the test at the end.
            e->FFPAS = InteiroXml(lot, "fpas");
            for (const pugi::xml_node b : lot.children("basesRemun")) {
                const int indIncid = InteiroXml(b, "indIncid"), categ = InteiroXml(b, "codCateg");
                const pugi::xml_node cp = b.child("basesCp");
                Currency bc00 = ValorXml(cp, "vrBcCp00");
                // Taken before the deduction below. In category 107, with vrBcCp00 1000 and
                // vrBcCp00VA 200, bc00 becomes 800 for the other bases while the RAT base stays
                // 1000.
                const Currency baseRat = bc00;
                if (categ == 107 || categ == 108)
                    bc00 -= ValorXml(cp, "vrBcCp00VA");
                const Currency bc15 = ValorXml(cp, "vrBcCp15"), bc20 = ValorXml(cp, "vrBcCp20"),
                               bc25 = ValorXml(cp, "vrBcCp25");
                const Currency susp = ValorXml(cp, "vrSuspBcCp00") + ValorXml(cp, "vrSuspBcCp15") +
                                      ValorXml(cp, "vrSuspBcCp20") + ValorXml(cp, "vrSuspBcCp25");
                const Currency salFam = ValorXml(cp, "vrSalFam"), salMat = ValorXml(cp, "vrSalMat");
                FTotalSalarioFamiliaESocial += salFam;
                FTotalMaternidadeESocial += salMat;
                // Both benefits reduce what is payable: 50 and 100 take 150 off the general total
                // and off the establishment's. The revenue codes are added later, so the totals
                // may be negative in between.
                FTotalGeralESocial -= salFam + salMat;
                e->FTotalAPagar -= salFam + salMat;
                // The retirement base leaves out bc00: with 800, 50, 0 and 30, base is 880 and
                // baseApo is 80.
                const Currency base = bc00 + bc15 + bc20 + bc25, baseApo = bc15 + bc20 + bc25;
                e->FSalarioFamilia += salFam;
                e->FMaternidade += salMat;
                FTotalBaseSuspensaoESocial += susp;
                if (pisNoMes && !NoGrupo(CATEGORIA_PIS, categ))
                    FBasePisESocial += base;
                e->FPatronal.FRATAposentadoria.FBase += baseApo;
                e->FBaseSuspensao += susp;
                if (NoGrupo(CATEGORIA_EMPREGADO_TRABALHADOR_TEMP, categ)) {
                    // Incidence 9 keeps the amount out of the company and RAT bases, but the
                    // third-party base still takes it.
                    if (indIncid != 9) {
                        e->FPatronal.FColaboradores.FBase += base;
                        e->FPatronal.FRAT.FBase += baseRat;
                    }
                    e->FPatronal.FTerceiros.FBase += base;
                } else if (NoGrupo(CATEGORIA_EMPREGADORES, categ)) {
                    // When indCoop is 1, category 734 stays out of the employers' base only; its
                    // suspended base and benefits were already counted above.
                    if (!(categ == 734 && cooperativa == "1"))
                        e->FPatronal.FEmpregadores.FBase += base;
                }
            }
            for (const pugi::xml_node b : lot.children("basesAvNPort")) {
                const Currency b00 = ValorXml(b, "vrBcCp00"), b15 = ValorXml(b, "vrBcCp15"),
                               b20 = ValorXml(b, "vrBcCp20"), b25 = ValorXml(b, "vrBcCp25"),
                               b13 = ValorXml(b, "vrBcCp13");
                // Gathered over all establishments and taken off the insured workers' total after
                // the loop.
                descontoAvulsos += ValorXml(b, "vrDescCP");
                e->FPatronal.FRATAposentadoria.FBase += b15 + b20 + b25;
                // vrBcCp13 enters this sum and the RAT base, but not the retirement one. With 100,
                // 10, 0, 20 and a vrBcCp13 of 30, soma is 160, RAT receives 130 and retirement 30.
                const Currency soma = b00 + b15 + b20 + b25 + b13;
                if (!soma.IsZero()) {
                    e->FPatronal.FColaboradores.FBase += soma;
                    e->FPatronal.FTerceiros.FBase += soma;
                    e->FPatronal.FRAT.FBase += b00 + b13;
                }
            }
        }
        if (FFechamentoMensal)
            for (const pugi::xml_node a : estab.children("basesAquis")) {
                const int ind = InteiroXml(a, "indAquis");
                const Currency v = ValorXml(a, "vlrAquis");
                // Other indicators are ignored.
                if (ind == 1 || ind == 2 || ind == 4 || ind == 5)
                    e->FNotasFunruralPF.FBase += v;
                else if (ind == 3 || ind == 6)
                    e->FNotasFunruralPJ.FBase += v;
            }
        const pugi::xml_node basesPis = estab.child("basesPisPasep");
        for (const pugi::xml_node cr : estab.children("infoCREstab")) {
            const int tpCR = InteiroXml(cr, "tpCR");
            const Currency v = ValorXml(cr, "vrCR");
            // Each code counts as payable here, even one that no branch below recognises.
            e->FTotalAPagar += v;
            TItemPatronalTerceiros &t = e->FPatronal.FTerceiros;
            struct Entidade {
                std::span<const int32_t> grupo;
                Currency TItemPatronalTerceiros::*valor;
                int32_t TItemPatronalTerceiros::*codigo;
            };
            using T = TItemPatronalTerceiros;
            // Each row ties a group of codes to the amount and code fields it fills, through
            // pointers to members, so one branch serves all these entities. If a code stood in two
            // groups, the first row would win.
            const Entidade entidades[] = {
                {COD_RECEITAS_SALARAIO_EDUCACAO, &T::FSalEdu, &T::FSalEduCodReceita},
                {COD_RECEITAS_INCRA, &T::FIncra, &T::FIncraCodReceita},
                {COD_RECEITAS_SENAI, &T::FSenai, &T::FSenaiCodReceita},
                {COD_RECEITAS_SESI, &T::FSesi, &T::FSesiCodReceita},
                {COD_RECEITAS_SENAC, &T::FSenac, &T::FSenacCodReceita},
                {COD_RECEITAS_SESC, &T::FSesc, &T::FSescCodReceita},
                {COD_RECEITAS_SEBRAE, &T::FSebrae, &T::FSebraeCodReceita},
                {COD_RECEITAS_FDEPM, &T::FDpc, &T::FDpcCodReceita},
                {COD_RECEITAS_FUNDO_AEROVIARIO, &T::FFundoAeroviario, &T::FFundoAeroviarioCodReceita},
                {COD_RECEITAS_SENAR, &T::FSenar, &T::FSenarCodReceita},
                {COD_RECEITAS_SEST, &T::FSest, &T::FSestCodReceita},
                {COD_RECEITAS_SENAT, &T::FSenat, &T::FSenatCodReceita},
                {COD_RECEITAS_SESCOOP, &T::FSescoop, &T::FSescoopCodReceita},
            };
            if (NoGrupo(COD_RECEITAS_PATRONAL_EMPREGADOS, tpCR))
                e->FPatronal.FColaboradores.FValorComPercentual += v;
            else if (NoGrupo(COD_RECEITAS_PATRONAL_CONTR_INDIVIDUAL, tpCR))
                e->FPatronal.FEmpregadores.FValorComPercentual += v;
            else if (NoGrupo(COD_RECEITAS_RAT_APOSENTADORIA, tpCR))
                e->FPatronal.FRATAposentadoria.FValorComPercentual += v;
            else if (NoGrupo(COD_RECEITAS_RAT, tpCR))
                e->FPatronal.FRAT.FValorComPercentual += v;
            else if (const Entidade *en = [&]() -> const Entidade * {
                         for (const Entidade &x : entidades)
                             if (NoGrupo(x.grupo, tpCR))
                                 return &x;
                         return nullptr;
                     }()) {
                // The code field keeps the last code met while the amounts add up. The report
                // total is fed here, so the taxpayer's loop must not add these codes to it again.
                t.*en->codigo = tpCR;
                t.*en->valor += v;
                FTotalOutrasEntidadesEFundosESocial += v;
            } else if (FFechamentoMensal && NoGrupo(COD_RECEITAS_INSS_FUNRURAL_PF, tpCR))
                e->FNotasFunruralPF.FPatronal += v;
            else if (FFechamentoMensal && tpCR == COD_RECEITAS_INSS_FUNRURAL_PJ)
                e->FNotasFunruralPJ.FPatronal += v;
            else if (FFechamentoMensal && NoGrupo(COD_RECEITAS_RAT_FUNRURAL_PF, tpCR))
                e->FNotasFunruralPF.FRat += v;
            else if (FFechamentoMensal && tpCR == COD_RECEITAS_RAT_FUNRURAL_PJ)
                e->FNotasFunruralPJ.FRat += v;
            else if (FFechamentoMensal && NoGrupo(COD_RECEITAS_SENAR_FUNRURAL, tpCR))
                e->FNotasFunruralPF.FSenar += v;
            else if (NoGrupo(COD_RECEITAS_COMERCIALIZACAO_RURAL, tpCR))
                e->FComercializacaoRural += v;
            else if (NoGrupo(COD_RECEITAS_TERCEIROS_OUTROS, tpCR)) {
                e->FOutrasEntidades += v;
                FTotalTerceirosOutrosESocial += v;
            } else if (NoGrupo(COD_RECEITAS_PIS, tpCR) && pisNoMes) {
                e->FValorTotalPis.FValorPisESocial += v;
                if (!basesPis) {
                    e->FValorTotalPis.FValorBasePisESocial = FBasePisESocial;
                    FBasePisESocialTotal += FBasePisESocial;
                }
            }
        }
        // A declared base replaces the summed one. It is read outside the loop of codes, so it is
        // taken once, and even when no PIS code came.
        if (basesPis) {
            const Currency b = ValorXml(basesPis, "vrBcPisPasep");
            e->FValorTotalPis.FValorBasePisESocial = b;
            FBasePisESocialTotal += b;
        }
        // An establishment whose first tax allocation is FPAS 868 stays out of the comparison.
        if (novo && fpasPrimeira != 868)
            FEstabelecimentosESocial.emplace(chave, std::move(novo));
    }

    TEstabelecimento &total = *FTotalEstabelecimentoESocial;
    // The discount comes off before the taxpayer's lines are added: from zero, a discount of 200
    // and a line of 1000 leave 800.
    if (descontoAvulsos > Currency())
        total.FColaboradoresSegurados -= descontoAvulsos;
    for (const pugi::xml_node cr : infoCS.children("infoCRContrib")) {
        const int tpCR = InteiroXml(cr, "tpCR");
        const Currency v = ValorXml(cr, "vrCR");
        FTotalGeralESocial += v;
        // The establishments already hold these amounts by code; here only the report's patronal
        // total takes them.
        if (NoGrupo(COD_RECEITAS_PATRONAL_EMPREGADOS, tpCR) || NoGrupo(COD_RECEITAS_PATRONAL_CONTR_INDIVIDUAL, tpCR) ||
            NoGrupo(COD_RECEITAS_RAT_APOSENTADORIA, tpCR) || NoGrupo(COD_RECEITAS_RAT, tpCR))
            FTotalPatronalESocial += v;
        else if (NoGrupo(COD_RECEITAS_SEGURADOS_EMPREGADOS, tpCR)) {
            total.FColaboradoresSegurados += v;
            FTotalSeguradosESocial += v;
        } else if (NoGrupo(COD_RECEITAS_SEGURADOS_CONTR_INDIVIDUAL, tpCR)) {
            total.FEmpregadoresSegurados += v;
            FTotalSeguradosESocial += v;
        } else if (FFechamentoMensal &&
                   (NoGrupo(COD_RECEITAS_INSS_FUNRURAL_PF, tpCR) || tpCR == COD_RECEITAS_INSS_FUNRURAL_PJ ||
                    NoGrupo(COD_RECEITAS_RAT_FUNRURAL_PF, tpCR) || tpCR == COD_RECEITAS_RAT_FUNRURAL_PJ))
            FTotalPatronalESocial += v;
        else if (FFechamentoMensal && NoGrupo(COD_RECEITAS_SENAR_FUNRURAL, tpCR)) {
            // The establishment loop kept this contribution in the purchase notes only, so the
            // entities' total receives it here for the first time.
            total.FNotasFunruralPF.FSenar += v;
            FTotalOutrasEntidadesEFundosESocial += v;
        } else if (FFechamentoMensal && NoGrupo(COD_RECEITAS_COMERCIALIZACAO_RURAL, tpCR)) {
            total.FComercializacaoRural += v;
            FTotalComercializacaoESocial += v;
        } else if (NoGrupo(COD_RECEITAS_TERCEIROS_OUTROS, tpCR)) {
            // The taxpayer's line repeats the establishments' codes, which already brought the amount to the
            // report's total and, summed into the company total by the consultation, to its FOutrasEntidades:
            // adding it here again would count it twice. Only the general total takes it.
        } else if (NoGrupo(COD_RECEITAS_PIS, tpCR) && pisNoMes) {
            total.FValorTotalPis.FValorPisESocial += v;
            // Assigned, not added: several PIS lines share one base, the sum over the
            // establishments.
            total.FValorTotalPis.FValorBasePisESocial = FBasePisESocialTotal;
        }
    }
}

} // namespace folha
