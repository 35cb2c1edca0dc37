// Rank category and list tab of a ranked task (stored as integers).
#pragma once

// The rank category of a ranked task.
enum class TaskType : int { Flicking = 0, Tracking = 1, Precision = 2, Unranked = 3 };

// The tab of the ranked list that shows a task.
enum class TaskGenre : int { Flicking = 0, Tracking = 1, Precision = 2, Bots = 3 };
