// The runs that walk the tree once: with chained actions, each file goes
// through every ticked action that matches its name, one after another; and
// the walk that copies the files no ticked action matches.
#include "ConversionRun.h"

#include "DestinationFolder.h"
#include "Mbcs.h"
#include "RunPaths.h"
#include "RunScratch.h"
#include "WideText.h"

#include <algorithm>

namespace {

// Every file of a folder: the walk matches the names itself.
const std::vector<std::wstring> kEveryFile{L"*"};

// Tells the front end that the scratch folder is gone. Made before the
// RunScratch, it goes after it.
class ScratchNotice {
public:
    explicit ScratchNotice(RunFrontEnd& window) : m_window(window) {}
    ~ScratchNotice() { m_window.SetScratchFolder(nullptr); }
    ScratchNotice(const ScratchNotice&) = delete;
    ScratchNotice& operator=(const ScratchNotice&) = delete;

private:
    RunFrontEnd& m_window;
};

} // namespace

bool ConversionRun::PrepareScratch(RunScratch& scratch, const WalkPlace& dest, Slots& slots,
                                   FolderIdentity& identity) {
    if (!m_bDryRun && !scratch.Create(dest.system)) {
        Skip(dest.shown, SKIP_COPY_FAILED, GetLastError());
        return false;
    }
    if (!m_bDryRun)
        m_window.SetScratchFolder((dest.system + scratch.Name()).c_str());
    WalkPlace root = dest.Below(m_bDryRun ? std::wstring(L"~varno.tmp") : scratch.Name());
    for (int slot = 0; slot < 3; ++slot)
        slots.places.push_back(root.Below(RunScratch::SlotName(slot)));
    if (!m_bDryRun)
        identity = FolderIdentity::Of(root.system);
    return true;
}

void ConversionRun::RunChained(const WalkPlace& source, const WalkPlace& dest, bool copyRest) {
    HWND owner = m_window.OwnerWindow();
    // Every converter gets its Init first, in table order, and keeps its own
    // context: its calls interleave with the others' now.
    std::vector<Step> steps;
    for (int i = 0; i < m_converters.m_nCount; ++i) {
        const ConverterEntry& entry = m_converters.m_pEntries[i];
        if (!entry.Converts())
            continue;
        Step step;
        step.entry = i;
        step.plugin = entry.DisplayName();
        step.converter.conv = entry.m_pfnConv;
        step.converter.convW = entry.m_pfnConvW;
        step.converter.resultText = entry.m_pfnResultText;
        m_currentPlugin = step.plugin;
        int result = 0;
        PluginFault fault;
        if (entry.m_pfnInit != nullptr && !m_bDryRun) {
            if (CallEntryPoint(entry.m_pfnInit, &result, &fault, owner))
                step.context = result;
            else
                RecordFault("Init", std::wstring(), fault), step.faulted = true;
        }
        if (entry.m_pfnStep != nullptr && !step.faulted) {
            if (CallEntryPoint(entry.m_pfnStep, &result, &fault))
                step.rank = result;
            else
                RecordFault(PLUGIN_STEP_NAME, std::wstring(), fault), step.faulted = true;
        }
        if (m_window.IsRowTicked(i)) {
            step.ticked = true;
            step.patterns = NamePatterns(PatternsOf(m_window.RowPatternText(i)));
            step.tally = m_tallies.size();
            m_tallies.push_back(ConverterTally{step.plugin, 0});
        }
        steps.push_back(std::move(step));
    }
    m_currentPlugin.clear();

    // Lower ranks first; one rank keeps the table's order.
    std::vector<size_t> order;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].ticked)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return steps[a].rank < steps[b].rank; });

    {
        ScratchNotice notice(m_window);
        RunScratch scratch;
        Slots slots;
        FolderIdentity scratchIdentity;
        if ((!order.empty() || copyRest) && PrepareScratch(scratch, dest, slots, scratchIdentity))
            WalkTree(source, dest, kEveryFile, m_window.IncludeSubfolders(), scratchIdentity,
                     [&](const WalkPlace& from, const WalkPlace& to, DestinationFolder& toFolder,
                         const std::wstring& name) {
                         ChainFile(from, to, toFolder, name, steps, order, slots, copyRest);
                     });
    }

    // Finalize in table order, each with its own context; not for one that crashed.
    for (Step& step : steps) {
        m_currentPlugin = step.plugin;
        FinalizeProc finalize = m_converters.m_pEntries[step.entry].m_pfnFinalize;
        if (step.faulted || m_bDryRun || finalize == nullptr)
            continue;
        int result = 0;
        PluginFault fault;
        if (!CallEntryPoint(finalize, &result, &fault, owner, step.context))
            RecordFault("Finalize", std::wstring(), fault);
    }
}

SkipReason ConversionRun::PathFor(const Converter& converter, const WalkPlace& folder, const std::wstring& name,
                                  std::wstring* path, CString* ansi) {
    bool plain = folder.plain && IsPlainName(name);
    if (converter.convW != nullptr) {
        std::wstring full = folder.full + name;
        *path = plain && full.size() < MAX_PATH ? full : folder.system + name;
        return SKIP_NONE;
    }
    CString ansiName;
    if (!folder.inCodePage || !CodePageExactly(name, &ansiName))
        return SKIP_NOT_IN_CODE_PAGE;
    if (!plain)
        return SKIP_NOT_PLAIN;
    *ansi = folder.ansi + ansiName;
    if (ansi->GetLength() >= MAX_PATH)
        return SKIP_TOO_LONG;
    *path = folder.shown + name;
    return SKIP_NONE;
}

void ConversionRun::ChainFile(const WalkPlace& source, const WalkPlace& dest, DestinationFolder& destFolder,
                              const std::wstring& name, std::vector<Step>& steps,
                              const std::vector<size_t>& order, Slots& slots, bool copyRest) {
    std::vector<size_t> matched;
    for (size_t index : order)
        if (steps[index].patterns.Match(name))
            matched.push_back(index);
    if (matched.empty()) {
        if (copyRest)
            CopyUnmatchedFile(source, dest, destFolder, name, slots);
        return;
    }
    std::wstring shownSource = source.shown + name;
    m_currentPlugin = steps[matched.back()].plugin;
    if (!DestinationIsSafe(destFolder, name, shownSource) || !Announce(shownSource))
        return;
    // Each step reads what the one before wrote into a slot of the scratch
    // folder, under the file's own name; the last writes the destination.
    bool touched[2] = {false, false};
    for (size_t k = 0; k < matched.size(); ++k) {
        Step& step = steps[matched[k]];
        // A stop asked for during a step ends the file before the next one:
        // the destination is not written, and what the steps before made goes
        // with the scratch folder.
        if (k > 0 && StopNow())
            break;
        m_currentPlugin = step.plugin;
        ++m_tallies[step.tally].handedFiles;
        if (step.faulted) {
            Skip(shownSource, SKIP_STEP_FAULTED);
            break;
        }
        bool last = k + 1 == matched.size();
        const WalkPlace& from = k == 0 ? source : slots.places[(k - 1) % 2];
        const WalkPlace& to = last ? dest : slots.places[k % 2];
        std::wstring fromPath, toPath;
        CString fromAnsi, toAnsi;
        SkipReason reason = PathFor(step.converter, from, name, &fromPath, &fromAnsi);
        if (reason == SKIP_NONE)
            reason = PathFor(step.converter, to, name, &toPath, &toAnsi);
        if (reason != SKIP_NONE) {
            Skip(shownSource, reason);
            break;
        }
        // A slot may hold the output of two steps before, or what an
        // earlier file of this name left when its slot could not be removed.
        if (!last && !m_bDryRun && (k >= 2 || slots.mayHoldOld))
            DeleteFileW((to.system + name).c_str());
        if (!last)
            touched[k % 2] = true;
        bool wide = step.converter.convW != nullptr;
        CallOutcome outcome = CallConv(shownSource, fromPath, toPath, last ? m_bDestinationIsNew : true,
                                       step.converter, step.context, wide ? nullptr : &fromAnsi,
                                       wide ? nullptr : &toAnsi);
        if (outcome == CALL_CRASHED)
            step.faulted = true;
        if (outcome != CALL_DONE)
            break;
    }
    if (m_bDryRun)
        return;
    slots.mayHoldOld = false;
    for (int slot = 0; slot < 2; ++slot)
        if (touched[slot] && !DeleteFileW((slots.places[slot].system + name).c_str()) &&
            GetLastError() != ERROR_FILE_NOT_FOUND)
            slots.mayHoldOld = true;
}

void ConversionRun::CopyRest(const WalkPlace& source, const WalkPlace& dest,
                             const std::vector<NamePatterns>& ticked) {
    ScratchNotice notice(m_window);
    RunScratch scratch;
    Slots slots;
    FolderIdentity scratchIdentity;
    if (!PrepareScratch(scratch, dest, slots, scratchIdentity))
        return;
    WalkTree(source, dest, kEveryFile, m_window.IncludeSubfolders(), scratchIdentity,
             [&](const WalkPlace& from, const WalkPlace& to, DestinationFolder& toFolder, const std::wstring& name) {
                 for (const NamePatterns& patterns : ticked)
                     if (patterns.Match(name))
                         return;
                 CopyUnmatchedFile(from, to, toFolder, name, slots);
             });
}

// Copied whole or not at all: the destination is the old file or the whole
// copy.
void ConversionRun::CopyUnmatchedFile(const WalkPlace& source, const WalkPlace& dest,
                                      DestinationFolder& destFolder, const std::wstring& name,
                                      const Slots& slots) {
    std::wstring shownSource = source.shown + name;
    m_currentPlugin.clear();
    ShowProgressIfDue();
    if (StopNow())
        return;
    // What a search of the folder shows is looked at first; a name taken
    // by an entry that no search shows is found by the copy's CREATE_NEW.
    // A dry run, which makes nothing, looks behind the name at once.
    bool exists = false;
    SkipReason risk = m_bDryRun ? destFolder.Check(name, &exists) : destFolder.CheckListed(name, &exists);
    if (risk != SKIP_NONE) {
        Skip(shownSource, risk);
        return;
    }
    m_window.SetCurrentFileText(shownSource.c_str());
    if (!m_bDryRun) {
        std::wstring sourcePath = source.system + name;
        std::wstring destPath = dest.system + name;
        DWORD error = ERROR_FILE_EXISTS;
        if (!exists) {
            m_window.SetDestinationInWork(destPath.c_str(), true);
            error = m_copier.CopyNew(sourcePath, destPath);
            m_window.SetDestinationInWork(nullptr, false);
        }
        if (error == ERROR_FILE_EXISTS) {
            if (!exists && (risk = destFolder.CheckTaken(name)) != SKIP_NONE) {
                Skip(shownSource, risk);
                return;
            }
            m_window.SetDestinationInWork(destPath.c_str(), false);
            error = m_copier.Copy(sourcePath, slots.places[2].system + name, destPath, false);
            m_window.SetDestinationInWork(nullptr, false);
        }
        if (error != 0) {
            Skip(shownSource, SKIP_COPY_FAILED, error);
            return;
        }
    }
    ++m_counts.copiedFiles;
}
